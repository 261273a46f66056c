#pragma once

#include <string>

// One key of one section of a profile (INI) file. Names are looked up
// without regard to case; anything missing reads as the empty text.
std::string ReadSetting(const std::string& file, const std::string& section,
                        const std::string& key);

// Text is UTF-8. The file stays in the ANSI code page while every value fits
// it; a value that does not turns the whole file into UTF-16 (with its
// byte-order mark), every value kept. Both forms are read.

// Replaces the key in place, or adds it (and its section, and the file).
// Returns 0, or the system error code; a setting that cannot be written
// stays as it was.
unsigned long WriteSetting(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& value);
