/*
 * Reads folder paths from the "Shell Folders" registry keys as UTF-8 text. Both ways in open a
 * hive's key through OpenShellFolders and hand it to ReadRegistryText: ReadShellFolder for one
 * named value of the current user, AllShellFolders for the values it enumerates in the user's and
 * then the machine's key. A key or value that cannot be read yields nothing instead of an error
 * code.
 */
#include "ShellFolders.h"

#include <windows.h>

#include <utility>

#include "Handles.h"
#include "Wide.h"

namespace {
constexpr wchar_t kShellFoldersKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

std::wstring UpToNul(std::wstring text) {
  if (const auto end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
  return text;
}

std::optional<std::wstring> Expanded(const std::wstring& text) {
  const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (needed == 0) return std::nullopt;
  // The first call counts the terminator; a second result beyond the buffer means the text grew in
  // between and did not fit.
  std::wstring expanded(needed + 1, L'\0');
  const DWORD written = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), needed + 1);
  if (written == 0 || written > needed + 1) return std::nullopt;
  return UpToNul(std::move(expanded));
}

UniqueKey OpenShellFolders(HKEY hive) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(hive, kShellFoldersKey, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
    return UniqueKey();
  }
  return UniqueKey(opened);
}
}  // namespace

std::optional<std::string> ReadRegistryText(HKEY key, const char* valueName) {
  const std::wstring name = Wide(valueName);
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      !IsText(type)) {
    return std::nullopt;
  }
  // The size is in bytes and may be odd: 5 bytes give 5 / 2 + 1 = 3 characters, room for 6 bytes.
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  // The value may change between the two queries: one that outgrew the buffer fails here, and the
  // type is checked afresh.
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                       &size) != ERROR_SUCCESS ||
      !IsText(type)) {
    return std::nullopt;
  }
  // Stored strings may lack their terminator, or carry text after it.
  text.resize(size / sizeof(wchar_t));
  text = UpToNul(std::move(text));
  std::optional<std::wstring> folder = type == REG_EXPAND_SZ ? Expanded(text) : text;
  if (!folder || folder->empty()) return std::nullopt;
  return Utf8(*folder);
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
    std::wstring name(16384, L'\0');
    for (DWORD index = 0;; ++index) {
      // The call overwrites the length with the name's own, so it is set back to the full buffer
      // each round.
      DWORD length = static_cast<DWORD>(name.size());
      const LSTATUS status =
          RegEnumValueW(key.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
      if (status == ERROR_NO_MORE_ITEMS) break;
      if (status != ERROR_SUCCESS) continue;
      const std::string valueName = Utf8(std::wstring_view(name.data(), length));
      if (auto folder = ReadRegistryText(key.get(), valueName.c_str())) folders.push_back(*folder);
    }
  }
  return folders;
}
