#pragma once

// The platform's report of an unguarded failure: the system's text for the
// error in a critical message box, then the process ends with that code.
[[noreturn]] void EndWithSystemError(unsigned long error);
