#include "CloseTrayProgram.h"

#include <windows.h>

#include <vector>

#include "Handles.h"
#include "TextRules.h"
#include "TrayWindow.h"
#include "Wide.h"

namespace {
constexpr DWORD kEndWaitMs = 10000;

std::string ImagePath(HANDLE process) {
  std::wstring path(32768, L'\0');
  DWORD length = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(process, 0, path.data(), &length)) return {};
  path.resize(length);
  return Utf8(path);
}
}  // namespace

bool CloseTrayProgram(const std::string& trayProgramPath) {
  const UINT closeProgram = RegisterWindowMessageW(Wide(kCloseProgramMessage).c_str());
  if (closeProgram == 0) return true;
  const std::string wanted = LowerCase(trayProgramPath);
  // Listed first: a window that closes ends the walk through the list.
  std::vector<HWND> windows;
  const std::wstring trayClass = Wide(kTrayWindowClass);
  for (HWND window = FindWindowExW(nullptr, nullptr, trayClass.c_str(), nullptr); window;
       window = FindWindowExW(nullptr, window, trayClass.c_str(), nullptr)) {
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
    if (!PostMessageW(window, closeProgram, 0, 0) ||
        WaitForSingleObject(process.get(), kEndWaitMs) != WAIT_OBJECT_0) {
      allEnded = false;
    }
  }
  return allEnded;
}
