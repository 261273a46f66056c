#pragma once

#include <string>

// True when the path names a file, hidden and system files included; a folder
// is none. A pattern ("*", "?") counts when it matches a file, and a path ending
// in a backslash when its folder holds a file.
bool FileExists(const std::string& path);

// The path trimmed of blanks; empty is false, and so is a path holding "*"
// or "?", which names no folder. An existing file answers true too. A path ending in a backslash (a
// drive root) is listed by its content, so an empty drive or one without medium counts as missing.
bool FolderExists(const std::string& path);

// By the path's own attributes, no listing: no patterns, no trimming, and a
// trailing backslash names the folder itself. Cheaper than FolderExists's
// listing, for paths this program made or is about to make.
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);
