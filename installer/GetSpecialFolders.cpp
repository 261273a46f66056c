#include "GetSpecialFolders.h"

#include <windows.h>

#include <optional>

#include "Forms.h"
#include "Handles.h"

namespace {
constexpr char kShellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// A text value, whatever its length; nothing when missing, empty or not text.
std::optional<std::string> TextValue(HKEY key, const char* name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ) || size == 0) {
    return std::nullopt;
  }
  std::string text(size, '\0');
  if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  text.resize(size);
  if (const auto end = text.find('\0'); end != std::string::npos) text.resize(end);
  if (text.empty()) return std::nullopt;
  return text;
}

[[noreturn]] void CannotContinue() {
  ShowMessage(nullptr, "Unable to open registry key. Cannot continue", "Fatal error",
              MB_OK | MB_ICONERROR);
  ExitProcess(1);
}
}  // namespace

SpecialFolders LoadSpecialFolders() {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kShellFoldersKey, 0, KEY_READ, &opened) != ERROR_SUCCESS) {
    CannotContinue();
  }
  const UniqueKey key(opened);
  const auto desktop = TextValue(key.get(), "desktop");
  const auto programs = TextValue(key.get(), "programs");
  // Without them there is nowhere to put the shortcuts, nor to log them.
  if (!desktop || !programs) CannotContinue();
  return {*desktop, *programs};
}
