#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Full path of the program file of the process that made a window; empty
// when that process is gone or may not be asked.
std::string ProgramPathOf(HWND window);

// The hidden windows of the tray programs run from that program file: copies
// from other folders have windows of the same class, and only the process's
// own file tells them apart.
std::vector<HWND> TrayWindowsOf(const std::string& trayProgramPath);
