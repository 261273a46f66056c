// holdkey.exe MODIFIERS KEY SECONDS: holds a global key, as another program
// that took it first would, for that long. Prints "held" once it holds the
// key; ends with 1 at once when it cannot.
#include "ToolSupport.h"

int main() {
  Utf8Arguments arguments;
  try {
    Args args(arguments.argc(), arguments.argv(), 1, {});
    const auto modifiers = static_cast<UINT>(ParseNumber(args.Next("modifiers")));
    const auto key = static_cast<UINT>(ParseNumber(args.Next("key")));
    const auto seconds = static_cast<DWORD>(ParseNumber(args.Next("seconds")));
    args.End();
    if (!RegisterHotKey(nullptr, 1, modifiers, key)) {
      std::fprintf(stderr, "holdkey: not held, error %lu\n", GetLastError());
      return kExitNotFound;
    }
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(seconds * 1000);
    return kExitDone;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "holdkey: %s\nusage: holdkey MODIFIERS KEY SECONDS\n", error.what());
    return kExitUsage;
  }
}
