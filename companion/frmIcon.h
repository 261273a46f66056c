#pragma once

#include <windows.h>

#include "Pub_Variables.h"

// The tray icon chooser, modal over the configuration window. A pick is
// stored at once and marks the configuration as changed.
void ChooseIconWindow(HWND owner, PubVariables& shared);
