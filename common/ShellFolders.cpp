#include "ShellFolders.h"

#include <windows.h>

#include <utility>

#include "Handles.h"

namespace {
constexpr char kShellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

std::string UpToNul(std::string text) {
  if (const auto end = text.find('\0'); end != std::string::npos) text.resize(end);
  return text;
}

std::optional<std::string> Expanded(const std::string& text) {
  const DWORD needed = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
  if (needed == 0) return std::nullopt;
  // The ANSI form may want one byte more than it counted.
  std::string expanded(needed + 1, '\0');
  const DWORD written = ExpandEnvironmentStringsA(text.c_str(), expanded.data(), needed + 1);
  if (written == 0 || written > needed + 1) return std::nullopt;
  return UpToNul(std::move(expanded));
}

UniqueKey OpenShellFolders(HKEY hive) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(hive, kShellFoldersKey, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
    return UniqueKey();
  }
  return UniqueKey(opened);
}
}  // namespace

std::optional<std::string> ReadRegistryText(HKEY key, const char* valueName) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      !IsText(type)) {
    return std::nullopt;
  }
  std::string text(size, '\0');
  if (RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                       &size) != ERROR_SUCCESS ||
      !IsText(type)) {
    return std::nullopt;
  }
  // Stored strings may lack their terminator, or carry text after it.
  text.resize(size);
  text = UpToNul(std::move(text));
  std::optional<std::string> folder = type == REG_EXPAND_SZ ? Expanded(text) : text;
  if (!folder || folder->empty()) return std::nullopt;
  return folder;
}

std::optional<std::string> ReadShellFolder(const char* valueName) {
  const UniqueKey key = OpenShellFolders(HKEY_CURRENT_USER);
  if (!key) return std::nullopt;
  return ReadRegistryText(key.get(), valueName);
}

std::vector<std::string> AllShellFolders() {
  std::vector<std::string> folders;
  for (const HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    const UniqueKey key = OpenShellFolders(hive);
    if (!key) continue;
    // Value names are at most 16,383 characters.
    std::string name(16384, '\0');
    for (DWORD index = 0;; ++index) {
      DWORD length = static_cast<DWORD>(name.size());
      const LSTATUS status =
          RegEnumValueA(key.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
      if (status == ERROR_NO_MORE_ITEMS) break;
      if (status != ERROR_SUCCESS) continue;
      if (auto folder = ReadRegistryText(key.get(), name.c_str())) folders.push_back(*folder);
    }
  }
  return folders;
}
