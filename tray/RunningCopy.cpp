#include "RunningCopy.h"

#include <windows.h>

#include "ProgramFolder.h"
#include "TrayWindow.h"
#include "Wide.h"
#include "WindowProgram.h"

namespace {
// A copy that has just started holds the instance object before its window
// is made.
constexpr DWORD kWindowWaitMs = 5000;
constexpr DWORD kLookEveryMs = 50;
}  // namespace

bool AskRunningCopyForMenu() {
  const UINT request = RegisterWindowMessageW(Wide(kMenuRequestMessage).c_str());
  if (request == 0) return false;
  const std::string self = ProgramPath();
  for (DWORD waited = 0; waited <= kWindowWaitMs; waited += kLookEveryMs) {
    for (const HWND window : TrayWindowsOf(self)) {
      DWORD id = 0;
      GetWindowThreadProcessId(window, &id);
      // The menu needs its window in front, which the system grants only
      // to a process the one in front allows.
      AllowSetForegroundWindow(id);
      if (PostMessageW(window, request, 0, 0)) return true;
    }
    Sleep(kLookEveryMs);
  }
  return false;
}
