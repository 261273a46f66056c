#pragma once

#include <windows.h>

#include <string>

// Full path of the program file of the process that made a window; empty
// when that process is gone or may not be asked.
std::string ProgramPathOf(HWND window);
