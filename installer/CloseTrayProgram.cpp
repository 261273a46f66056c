#include "CloseTrayProgram.h"

#include <windows.h>

#include <vector>

#include "Handles.h"
#include "TextRules.h"
#include "TrayWindow.h"

namespace {
constexpr DWORD kEndWaitMs = 10000;

std::string ImagePath(HANDLE process) {
  char path[MAX_PATH * 4] = "";
  DWORD length = sizeof path;
  if (!QueryFullProcessImageNameA(process, 0, path, &length)) return {};
  return std::string(path, length);
}
}  // namespace

bool CloseTrayProgram(const std::string& trayProgramPath) {
  const UINT closeProgram = RegisterWindowMessageA(kCloseProgramMessage);
  if (closeProgram == 0) return true;
  const std::string wanted = LowerCase(trayProgramPath);
  // Listed first: a window that closes ends the walk through the list.
  std::vector<HWND> windows;
  for (HWND window = FindWindowExA(nullptr, nullptr, kTrayWindowClass, nullptr); window;
       window = FindWindowExA(nullptr, window, kTrayWindowClass, nullptr)) {
    windows.push_back(window);
  }
  bool allEnded = true;
  // Copies from other folders have windows of the same class; only the
  // process's own file tells them apart.
  for (const HWND window : windows) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    const UniqueHandle process(
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!process || LowerCase(ImagePath(process.get())) != wanted) continue;
    if (!PostMessageA(window, closeProgram, 0, 0) ||
        WaitForSingleObject(process.get(), kEndWaitMs) != WAIT_OBJECT_0) {
      allEnded = false;
    }
  }
  return allEnded;
}
