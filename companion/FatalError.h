#pragma once

#include <windows.h>

#include <string>

#include "SystemError.h"

// The platform's report of an unguarded failure: the system's text for the
// error in a critical message box, then the process ends with that code.
[[noreturn]] void EndWithSystemError(unsigned long error);

// A file that could not be written, named with the system's reason, and
// what the user may do about it; the process goes on.
void ReportWriteFailure(HWND owner, const std::string& file, unsigned long error,
                        const std::string& advice);
