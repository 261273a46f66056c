#pragma once

#include <string>

// True when the path names an existing folder or file, hidden, system and
// read-only ones included. The path is used as it stands: one ending in a
// backslash lists the folder's content, so any existing folder answers true.
bool DirExist(const std::string& path);
