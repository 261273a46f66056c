#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Whole files as bytes; no line-end translation either way.

// The first bytes of a file, at most a limit, and the file's whole size.
struct FileStart {
  std::string bytes;
  unsigned long long size = 0;
};

// Nothing when the file cannot be opened or read.
std::optional<FileStart> ReadFileStart(const std::string& path, std::size_t limit);

// Nothing when the file cannot be opened or read, or holds more bytes than
// the limit (a file that no reader could take whole is not read at all).
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit = 0x7fffffff);

// Creates the file, or writes into the one there and cuts it behind the
// bytes, so that every name of it (a hard link, a symbolic link) holds them
// and it keeps its permissions. Returns 0, or the system error code: a file
// that could not be opened is as it was, one that could not be written has
// its old bytes put back, and ERROR_FILE_CORRUPT says not even that worked.
unsigned long WriteWholeFile(const std::string& path, const std::string& bytes);
