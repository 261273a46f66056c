#pragma once

#include "ProgramCommand.h"

// Starts the program with the window state (SW_SHOWNORMAL, SW_SHOWMINIMIZED)
// and does not wait for it. False when it could not be started.
bool StartProgram(const ProgramCommand& command, int show);
