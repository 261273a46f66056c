/*
 * Finds tray windows in two steps, by window class and then by the program file of the process
 * behind each window.
 */
#include "WindowProgram.h"

#include "Handles.h"
#include "TrayWindow.h"
#include "Wide.h"

std::string ProgramPathOf(HWND window) {
  DWORD id = 0;
  if (GetWindowThreadProcessId(window, &id) == 0) return {};
  const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process) return {};
  // Room for the longest path, 32767 units, and its terminating null; the call then sets length to
  // the units written, without the null.
  std::wstring path(32768, L'\0');
  DWORD length = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) return {};
  path.resize(length);
  return Utf8(path);
}

std::vector<HWND> TrayWindowsOf(const std::string& trayProgramPath) {
  std::vector<HWND> windows;
  const std::wstring trayClass = Wide(kTrayWindowClass);
  // Each search resumes behind the window found last; null starts at the first top-level window.
  for (HWND window = FindWindowExW(nullptr, nullptr, trayClass.c_str(), nullptr); window;
       window = FindWindowExW(nullptr, window, trayClass.c_str(), nullptr)) {
    if (SamePath(ProgramPathOf(window), trayProgramPath)) windows.push_back(window);
  }
  return windows;
}
