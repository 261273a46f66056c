#pragma once

#include <string>

// True when the path names an existing folder or file, hidden, system and
// read-only ones included: the path listed as it stands (ListingFindsEntry),
// so one ending in a backslash answers true for any existing folder, and a
// name holding a pattern when anything matches it.
bool DirExist(const std::string& path);
