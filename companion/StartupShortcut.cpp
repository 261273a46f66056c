#include "StartupShortcut.h"

#include <windows.h>

#include "CommandLine.h"
#include "Handles.h"
#include "ShellLinkClient.h"

std::optional<std::string> ReadStartupFolder() {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER,
                    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0,
                    KEY_READ, &opened) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  const UniqueKey key(opened);
  std::string buffer(255, ' ');
  DWORD length = static_cast<DWORD>(buffer.size());
  DWORD type = 0;
  if (RegQueryValueExA(key.get(), "startup", nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                       &length) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ) || length < 2) {
    return std::nullopt;
  }
  buffer.resize(length - 1);
  if (const auto nul = buffer.find('\0'); nul != std::string::npos) buffer.resize(nul);
  return buffer;
}

void HandleStartupRequest(const std::string& argumentText) {
  const std::optional<std::string> startupFolder = ReadStartupFolder();
  if (!startupFolder) return;
  const StartupRequest request = ParseStartupRequest(argumentText);
  switch (request.verb) {
    case StartupVerb::EndIt:
      DeleteFileA((*startupFolder + "\\" + request.linkName + ".lnk").c_str());
      break;
    case StartupVerb::Start:
      // The Startup folder lies directly in the Start Menu programs folder,
      // which is where the component's folder names start.
      ShellLinkLibrary().Create(LastFolderName(*startupFolder), request.linkName, request.target,
                                "");
      break;
    case StartupVerb::None:
      break;
  }
}
