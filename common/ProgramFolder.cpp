#include "ProgramFolder.h"

#include <windows.h>

std::string ProgramPath() {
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

std::string ProgramFolder() {
  std::string path = ProgramPath();
  const auto slash = path.find_last_of('\\');
  path.resize(slash == std::string::npos ? 0 : slash);
  return path;
}

std::string SideFile(const char* name) { return ProgramFolder() + "\\" + name; }
