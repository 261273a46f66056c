#include "ProgramFolder.h"

#include <windows.h>

#include "Wide.h"

std::string ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (got < path.size()) {
      path.resize(got);
      return Utf8(path);
    }
    path.resize(path.size() * 2);
  }
}

std::string ProgramFolder() {
  std::string path = ProgramPath();
  const auto slash = path.find_last_of('\\');
  path.resize(slash == std::string::npos ? 0 : slash);
  return path;
}

std::string SideFile(const char* name) { return ProgramFolder() + "\\" + name; }
