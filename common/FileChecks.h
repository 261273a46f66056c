#pragma once

#include <string>

// True when a directory listing of the path, hidden and system entries
// included, yields a name.
bool FileExists(const std::string& path);

// The path trimmed of blanks; empty is false. An existing file answers true
// too. A path ending in a backslash (a drive root) is listed by its content,
// so an empty drive or one without medium counts as missing.
bool FolderExists(const std::string& path);
