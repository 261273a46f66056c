#include "GetSpecialFolders.h"

#include <windows.h>

#include "Forms.h"
#include "ShellFolders.h"

std::optional<SpecialFolders> LoadSpecialFolders() {
  const auto desktop = ReadShellFolder("desktop");
  const auto programs = ReadShellFolder("programs");
  // Without them there is nowhere to put the shortcuts, nor to log them.
  if (!desktop || !programs) {
    ShowMessage(nullptr, "Unable to open registry key. Cannot continue", "Fatal error",
                MB_OK | MB_ICONERROR);
    return std::nullopt;
  }
  return SpecialFolders{*desktop, *programs};
}
