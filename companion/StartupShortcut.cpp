#include "StartupShortcut.h"

#include <windows.h>

#include <optional>

#include "ShellFolders.h"
#include "ShellLinkClient.h"
#include "Switches.h"
#include "Wide.h"

void HandleStartupRequest(const std::string& argumentText) {
  const std::optional<std::string> startupFolder = ReadShellFolder("Startup");
  if (!startupFolder) return;
  const StartupRequest request = ParseStartupRequest(argumentText);
  switch (request.verb) {
    case StartupVerb::EndIt:
      DeleteFileW(LongPath(*startupFolder + "\\" + request.linkName + ".lnk").c_str());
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
