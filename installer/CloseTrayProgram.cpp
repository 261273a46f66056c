#include "CloseTrayProgram.h"

#include <windows.h>

#include "Handles.h"
#include "TrayWindow.h"
#include "Wide.h"
#include "WindowProgram.h"

namespace {
constexpr DWORD kEndWaitMs = 10000;
}  // namespace

bool CloseTrayProgram(const std::string& trayProgramPath) {
  const UINT closeProgram = RegisterWindowMessageW(Wide(kCloseProgramMessage).c_str());
  if (closeProgram == 0) return true;
  bool allEnded = true;
  // Listed first: a window that closes ends the walk through the list.
  for (const HWND window : TrayWindowsOf(trayProgramPath)) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    // Opened before the request, so that its end can be awaited; a process
    // gone by now has ended already.
    const UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, id));
    if (!process) continue;
    if (!PostMessageW(window, closeProgram, 0, 0) ||
        WaitForSingleObject(process.get(), kEndWaitMs) != WAIT_OBJECT_0) {
      allEnded = false;
    }
  }
  return allEnded;
}
