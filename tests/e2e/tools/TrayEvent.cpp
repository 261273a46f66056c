// trayevent.exe HWND EVENT...: sends a tray window its icon's callback once
// for each event, as the shell does when the focused icon hears Enter, Space
// or the Applications key (NIN_KEYSELECT 0x401, WM_CONTEXTMENU 0x7b) or the
// mouse (0x201 ...), and waits until the window has taken them all.
#include "ToolSupport.h"
#include "TrayWindow.h"

int main() {
  Utf8Arguments arguments;
  try {
    Args args(arguments.argc(), arguments.argv(), 1, {});
    const HWND window = ParseHwnd(args.Next("window"));
    const std::vector<std::string> events = args.Rest();
    if (events.empty()) throw UsageError("missing event");
    for (const std::string& event : events) {
      // The shell's own way: the icon's id in wParam, and no wait.
      if (!SendNotifyMessageW(window, kTrayCallbackMessage, 1,
                              static_cast<LPARAM>(ParseNumber(event)))) {
        std::fprintf(stderr, "trayevent: %s takes no message\n", HwndText(window).c_str());
        return kExitNotFound;
      }
    }
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kDefaultTimeoutMs, &result)) {
      std::fprintf(stderr, "trayevent: no answer from %s\n", HwndText(window).c_str());
      return kExitNotFound;
    }
    return kExitDone;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "trayevent: %s\nusage: trayevent HWND EVENT...\n", error.what());
    return kExitUsage;
  }
}
