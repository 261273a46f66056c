#pragma once

#include <string_view>
#include <vector>

// The lines of a text file, without their ends. A line ends at CR LF, or at
// a lone CR or LF; the line end after the last line adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

// True when the text is not empty and its last line has no line end.
bool EndsInOpenLine(std::string_view text);
