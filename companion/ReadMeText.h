#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Unicode.h"

// A read-me is a few pages: the viewer reads no more of the file than this,
// so a file of any size shows at once.
inline constexpr std::size_t kReadMeBytes = 64 * 1024;

// What the viewer shows of a file whose first bytes (at most kReadMeBytes)
// are start and whose whole size is fileSize: the file's text whole when
// start is all of it; else its text up to the last line end in start and a
// line that says the rest is left out.
std::string ReadMeShown(std::string_view start, unsigned long long fileSize, const CodePage& page);
