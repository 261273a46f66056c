#pragma once

#include <string>

// Whether something is at a path, in the few senses the programs ask it.

// By the path's own attributes, no listing: no patterns, no trimming, and a
// trailing backslash names the folder itself. Hidden and system entries
// count. For paths this program made or is about to make.
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);

// The path listed as it stands: one ending in a backslash by its content, so
// an empty drive or one without medium is missing; a pattern ("*", "?") by
// what it matches; any other path by its own entry. Any file or folder found
// counts.
bool ListingFindsEntry(const std::string& path);

// A signal or program file: a file, hidden and system ones included; a folder
// is none. A pattern counts when it matches a file, and a path ending in a
// backslash when its folder holds a file.
bool FileExists(const std::string& path);

// A favourite's folder: the path trimmed of blanks; empty is false, and so is
// a path holding "*" or "?", which names no folder. An existing file answers
// true too. A path ending in a backslash (a drive root) is listed by its
// content (ListingFindsEntry).
bool FileOrFolderExists(const std::string& path);
