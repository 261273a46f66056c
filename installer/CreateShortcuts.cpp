#include "CreateShortcuts.h"

#include "FileChecks.h"
#include "Forms.h"
#include "InstallFiles.h"
#include "ProgramFolder.h"
#include "ShellLinkClient.h"
#include "ShortcutPasses.h"
#include "UninstallEntry.h"
#include "UninstallPlan.h"

namespace {
constexpr DWORD kPauseMs = 100;
}  // namespace

Outcome CreateShortcuts(HWND owner, ShortcutScript& script, bool desktopLink,
                        const std::string& folderName, const SpecialFolders& folders) {
  ShellLinkLibrary component;
  // A component that cannot be loaded makes nothing, pass after pass.
  const auto create = [&](const LinkRequest& link) {
    return component.Create(link.folder, link.linkName, link.linkPath, link.arguments).value_or(0);
  };
  const bool allMade = RunShortcutPasses(script, desktopLink, folderName, ProgramFolder(), create,
                                         [] { Sleep(kPauseMs); });
  if (!allMade) {
    ShowMessage(owner,
                "An error occurred whilst creating shortcuts. Links must be created manually.",
                "Shortcut error - operation aborted", MB_OK | MB_ICONERROR);
    return Outcome::Finish;
  }
  ShowMessage(owner, "Shortcuts were successfully created.", "Success", MB_OK);
  // Listed among the installed programs only where there is an uninstaller to
  // start; an entry that cannot be written leaves the Start Menu's one.
  const std::string uninstallKey =
      IsFile(SideFile(kUninstallerName)) ? RegisterUninstallEntry(ProgramFolder()) : std::string();
  if (!WriteInstallLog(
          {script, desktopLink, folders.desktop, folderName, folders.programs, uninstallKey})) {
    // Its uninstaller would refuse the unstamped log: no entry may point at it.
    if (!uninstallKey.empty()) RemoveUninstallEntry(uninstallKey);
    ReportLogFailure();
    return Outcome::Failure;
  }
  return Outcome::Finish;
}
