#pragma once

#include <string>
#include <string_view>

// Folder of the running program's own file, without a trailing backslash.
std::string ProgramFolder();

// Full path of the running program's own file.
std::string ProgramPath();

// A side file in the program folder: the folder, a backslash and the name.
std::string SideFile(const char* name);

// The folder of a file's path: everything before its last backslash, or
// nothing when it has none.
std::string FolderOf(std::string_view path);
