#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Whole files as bytes; no line-end translation either way.

// Nothing when the file cannot be opened or read, or holds more bytes than
// the limit (a file that no reader could take whole is not read at all).
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit = 0x7fffffff);

// Creates or replaces the file. Returns 0, or the system error code.
unsigned long WriteWholeFile(const std::string& path, const std::string& bytes);
