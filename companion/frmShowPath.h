#pragma once

#include <windows.h>

#include "Pub_Variables.h"

// Shows the rows' paths modally over the configuration window, built afresh
// from the shared state; removals change that state and the owner's rows.
void ShowPathWindow(HWND owner, PubVariables& shared);
