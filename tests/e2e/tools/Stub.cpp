// stub: stands in for a program that another one starts (explorer.exe, a
// browser). It appends its command line and CR LF to <its own path>.log, so
// a scenario can read every command line it was started with.

#include <windows.h>

#include <string>

#include "ToolSupport.h"

namespace {

constexpr int kOpenAttempts = 100;
constexpr DWORD kRetryMs = 20;

std::string ModulePath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD got = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (got < path.size()) {
      path.resize(got);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// Append-only access writes each line at the end of the file, even when
// stubs started together write at the same time.
OwnedHandle OpenLog(const std::string& path) {
  for (int attempt = 1;; ++attempt) {
    const HANDLE file =
        CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return OwnedHandle(file);
    if (GetLastError() != ERROR_SHARING_VIOLATION || attempt == kOpenAttempts) return nullptr;
    Sleep(kRetryMs);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const OwnedHandle log = OpenLog(ModulePath() + ".log");
  if (!log) return kExitNotFound;
  const std::string line = std::string(GetCommandLineA()) + "\r\n";
  DWORD written = 0;
  const bool done =
      WriteFile(log.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
      written == line.size();
  return done ? kExitDone : kExitNotFound;
}
