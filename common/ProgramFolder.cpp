/*
 * Finds the running program's own file and derives its folder and side-file paths from it.
 */
#include "ProgramFolder.h"

#include <windows.h>

#include "Wide.h"

std::string ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A result as long as the buffer means the path was cut, so the buffer doubles; a failure
    // gives 0 and thus an empty path.
    if (got < path.size()) {
      path.resize(got);
      return Utf8(path);
    }
    path.resize(path.size() * 2);
  }
}

std::string FolderOf(std::string_view path) {
  const auto slash = path.find_last_of('\\');
  return std::string(slash == std::string_view::npos ? std::string_view() : path.substr(0, slash));
}

std::string ProgramFolder() { return FolderOf(ProgramPath()); }

std::string SideFile(const char* name) { return ProgramFolder() + "\\" + name; }
