#pragma once

#include "ProgramCommand.h"

#include <string>

// Starts the program with the window state (SW_SHOWNORMAL, SW_SHOWMINIMIZED)
// and does not wait for it, in the given folder (or this program's current
// one) with the given creation flags. False when it could not be started.
bool StartProgram(const ProgramCommand& command, int show, const std::string& folder = {},
                  unsigned long creationFlags = 0);
