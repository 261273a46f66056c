// GCC's default terminate handler writes the exception's demangled name to standard error,
// which a window program does not have; its demangler alone is a tenth of the tray program.
// An exception nothing catches still ends the program the way that handler does.
#include <cxxabi.h>
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
