// dpichange.exe HWND DPI: tells a window that its monitor's scale is now DPI,
// as the system does when the user changes the scale or moves the window to
// a monitor of another. Sends WM_DPICHANGED without a suggested rectangle
// (a pointer would mean nothing in the other process) and waits for the answer.
#include "ToolSupport.h"

int main() {
  Utf8Arguments arguments;
  try {
    Args args(arguments.argc(), arguments.argv(), 1, {});
    const HWND window = ParseHwnd(args.Next("window"));
    const auto dpi = static_cast<WORD>(ParseNumber(args.Next("dpi")));
    args.End();
    DWORD_PTR result = 0;
    if (!IsWindow(window) || !SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0,
                                                  SMTO_NORMAL, kDefaultTimeoutMs, &result)) {
      std::fprintf(stderr, "dpichange: no answer from %s\n", HwndText(window).c_str());
      return kExitNotFound;
    }
    return kExitDone;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "dpichange: %s\nusage: dpichange HWND DPI\n", error.what());
    return kExitUsage;
  }
}
