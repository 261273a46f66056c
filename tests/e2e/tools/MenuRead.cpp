// menuread.exe: prints the open pop-up menu of another process, read inside
// that process by menuhook.dll (see there). Exit codes as the driver's.
#include <windows.h>

#include <cstdio>
#include <string>

#include "FileText.h"
#include "ToolSupport.h"

namespace {
// The window is looked for before the clock is checked, so even a timeout of 0 gets one look.
HWND OpenMenuWindow(unsigned timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    if (const HWND menu = VisibleMenuWindow()) return menu;
    if (GetTickCount64() >= end) return nullptr;
    Sleep(50);
  }
}
}  // namespace

int main() {
  UseBinaryOutput();
  Utf8Arguments arguments;
  const int argc = arguments.argc();
  char** argv = arguments.argv();
  const unsigned timeoutMs =
      argc > 1 ? static_cast<unsigned>(ParseNumber(argv[1])) : kDefaultTimeoutMs;
  const HWND menu = OpenMenuWindow(timeoutMs);
  if (!menu) {
    std::fputs("menuread: no open menu\n", stderr);
    return kExitNotFound;
  }
  const std::string output = BesideModule(nullptr, "menu.out");
  // The hook writes only while this file is absent, and the loop below ends as soon as it exists.
  // A file left by an earlier run would therefore be printed as the current menu.
  DeleteFileW(Wide(output).c_str());
  UniqueLibrary hook(LoadLibraryW(Wide(BesideModule(nullptr, "menuhook.dll")).c_str()));
  const auto proc =
      hook ? reinterpret_cast<HOOKPROC>(GetProcAddress(hook.get(), "MenuHookProc")) : nullptr;
  if (!proc) {
    std::fputs("menuread: menuhook.dll missing\n", stderr);
    return kExitUsage;
  }
  // Only the thread that owns the menu window is hooked, so its process loads the DLL and can read
  // its own menus.
  const HHOOK installed =
      SetWindowsHookExW(WH_GETMESSAGE, proc, hook.get(), GetWindowThreadProcessId(menu, nullptr));
  if (!installed) {
    std::fputs("menuread: cannot hook the menu's thread\n", stderr);
    return kExitNotFound;
  }
  // The wait for the file gets a full timeout of its own, on top of the time spent finding the
  // menu.
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (GetFileAttributesW(Wide(output).c_str()) == INVALID_FILE_ATTRIBUTES &&
         GetTickCount64() < end) {
    // A WH_GETMESSAGE hook runs only when the thread takes a message from its queue, and an idle
    // menu may get none. WM_NULL wakes it without any other effect.
    PostMessageW(menu, WM_NULL, 0, 0);
    Sleep(50);
  }
  UnhookWindowsHookEx(installed);
  // The DLL renames its finished file to this name, so no half-written text is read here.
  const std::optional<std::string> text = ReadWholeFile(output);
  if (!text) {
    std::fputs("menuread: the menu was not read in time\n", stderr);
    return kExitNotFound;
  }
  std::fputs(text->c_str(), stdout);
  return kExitDone;
}
