// stub: stands in for a program that another one starts (explorer.exe, a
// browser). It appends its command line (in UTF-8, as the system hands it over
// in UTF-16) and CR LF to <its own path>.log, so
// a scenario can read every command line it was started with, and the window
// state it was asked for (the show command in decimal) to <own path>.show,
// and the folder it was started in to <own path>.cwd.

#include <windows.h>

#include <string>

#include "ProgramFolder.h"
#include "ToolSupport.h"

namespace {

constexpr int kOpenAttempts = 100;
constexpr DWORD kRetryMs = 20;

// Append-only access writes each line at the end of the file, even when
// stubs started together write at the same time.
UniqueFile OpenLog(const std::string& path) {
  for (int attempt = 1;; ++attempt) {
    UniqueFile file(CreateFileW(LongPath(path).c_str(), FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return file;
    if (GetLastError() != ERROR_SHARING_VIOLATION || attempt == kOpenAttempts) return file;
    Sleep(kRetryMs);
  }
}

bool AppendLine(const std::string& path, const std::string& text) {
  const UniqueFile log = OpenLog(path);
  if (!log) return false;
  const std::string line = text + "\r\n";
  DWORD written = 0;
  return WriteFile(log.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
         written == line.size();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  STARTUPINFOW startup{};
  GetStartupInfoW(&startup);
  const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
  wchar_t folder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, folder);
  const bool done = AppendLine(ProgramPath() + ".show", std::to_string(show)) &&
                    AppendLine(ProgramPath() + ".log", Utf8(GetCommandLineW()));
  // Only where the folder takes a new file: a scenario may have made it unwritable.
  AppendLine(ProgramPath() + ".cwd", Utf8(folder));
  return done ? kExitDone : kExitNotFound;
}
