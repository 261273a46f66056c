#pragma once

#include <string>

// Shows the text file in the read-me viewer until the user closes it; a file
// that cannot be read is reported instead. Returns the process exit code.
int RunReadMe(const std::string& path);
