#pragma once

#include <string>

// The value of an environment variable of this process ("windir", "temp",
// "Temp"); the empty text when it is not set.
std::string EnvironmentValue(const char* name);
