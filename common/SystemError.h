#pragma once

#include <string>

// The system's text for an error code, without its line end.
std::string SystemErrorText(unsigned long error);
