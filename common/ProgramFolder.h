#pragma once

#include <string>

// Folder of the running program's own file, without a trailing backslash.
std::string ProgramFolder();

// Full path of the running program's own file.
std::string ProgramPath();

// A side file in the program folder: the folder, a backslash and the name.
std::string SideFile(const char* name);
