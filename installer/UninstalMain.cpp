// Uninstal: removes what the installer made and the program folder's own
// files, as Instal.log records them, after one question.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "CloseTrayProgram.h"
#include "CommandLine.h"
#include "FileText.h"
#include "Forms.h"
#include "InstallLog.h"
#include "ProgramFolder.h"
#include "Removal.h"
#include "SelfRemoval.h"
#include "ShellFolders.h"
#include "ShortcutTargets.h"
#include "TextRules.h"
#include "UninstallPlan.h"
#include "UninstallTexts.h"
#include "Wide.h"

namespace {
constexpr std::string_view kBatchName = "~uninstal.bat";

// The shortcut the companion keeps in the Startup folder for the tray
// program of this folder, named after its path.
std::optional<std::string> StartupLink(const std::string& programFolder) {
  const std::optional<std::string> startup = ReadShellFolder("Startup");
  if (!startup) return std::nullopt;
  return *startup + "\\" + StartupLinkName(LowerCase(programFolder + "\\Vantrel")) + ".lnk";
}

bool IsInstalledFile(const std::string& name) {
  const std::string lowered = LowerCase(name);
  if (lowered == LowerCase(kUninstallerName)) return true;
  for (const char* installed : kInstalledFiles) {
    if (lowered == LowerCase(installed)) return true;
  }
  return false;
}

// True when the folder holds anything the product did not bring or make.
bool HoldsOtherFiles(const std::string& folder) {
  WIN32_FIND_DATAW found{};
  const UniqueFind search(FindFirstFileW(LongPath(folder + "\\*").c_str(), &found));
  if (!search) return false;
  do {
    const std::string name = Utf8(found.cFileName);
    if (name != "." && name != ".." && !IsInstalledFile(name)) return true;
  } while (FindNextFileW(search.get(), &found));
  return false;
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  SetErrorMode(SEM_FAILCRITICALERRORS);
  const std::string folder = ProgramFolder();
  const std::optional<std::string> log = ReadWholeFile(SideFile("Instal.log"), kLongestLog);
  // The folders as the system names them now, read as the installer does.
  const SystemFolders system{folder, ReadShellFolder("programs").value_or(""),
                             ReadShellFolder("desktop").value_or(""), AllShellFolders()};
  std::optional<UninstallPlan> plan =
      log ? ReadUninstallPlan(*log, system, SystemCodePage()) : std::nullopt;
  if (!plan) {
    ShowMessage(nullptr, DamagedLogText(folder), kUninstallTitle, MB_OK | MB_ICONERROR);
    return 1;
  }
  KeepOwnShortcuts(*plan, ReadShortcutTargets(*plan), folder);
  if (ShowMessage(nullptr, UninstallQuestion(*plan, folder), kUninstallTitle,
                  MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) {
    return 0;
  }

  Removal removal;
  removal.notRemoved = plan->refused;
  const std::string trayProgram = SideFile("Vantrel.exe");
  if (!CloseTrayProgram(trayProgram)) removal.Note(trayProgram, ERROR_BUSY);
  // Gone already when the tray program ran; removed here when it did not.
  if (const auto startupLink = StartupLink(folder)) removal.RemoveFile(*startupLink);
  if (!plan->startMenuFolder.empty()) {
    removal.RemoveStartMenu(plan->startMenuFolder, plan->startMenuLinks);
  }
  if (!plan->desktopLink.empty()) removal.RemoveFile(plan->desktopLink);
  if (!plan->uninstallKey.empty()) removal.RemoveEntry(plan->uninstallKey, folder);
  for (const char* name : kInstalledFiles) removal.RemoveFile(SideFile(name));

  const bool keepFolder = HoldsOtherFiles(folder);
  ShowMessage(nullptr, UninstallReport(removal.notRemoved, keepFolder ? folder : std::string()),
              kUninstallTitle,
              MB_OK | (removal.notRemoved.empty() ? MB_ICONINFORMATION : MB_ICONWARNING));
  // The batch removes the folder only when it is empty by then.
  StartSelfRemoval(ProgramPath(), kBatchName, folder);
  return 0;
}
