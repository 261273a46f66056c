#pragma once

#include <optional>
#include <string>

// Whole files as bytes; no line-end translation either way.

// Nothing when the file cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Creates or replaces the file. Returns 0, or the system error code.
unsigned long WriteWholeFile(const std::string& path, const std::string& bytes);
