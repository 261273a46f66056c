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
#include "ProgramFolder.h"
#include "SelfRemoval.h"
#include "ShellFolders.h"
#include "SystemError.h"
#include "TextRules.h"
#include "UninstallEntry.h"
#include "UninstallPlan.h"
#include "UninstallTexts.h"

namespace {
constexpr std::string_view kBatchName = "~uninstal.bat";
constexpr int kDeleteTries = 30;
constexpr DWORD kDeletePauseMs = 100;

bool IsGone(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

struct Removal {
  std::vector<NotRemoved> notRemoved;

  void Note(const std::string& item, DWORD error) {
    if (error != ERROR_SUCCESS && !IsGone(error))
      notRemoved.push_back({item, SystemErrorText(error)});
  }

  // A program that has just ended, or the companion still removing the
  // Startup shortcut, may hold its file for a moment.
  void RemoveFile(const std::string& path) {
    DWORD error = ERROR_SUCCESS;
    for (int tries = 0; tries < kDeleteTries; ++tries) {
      error = DeleteFileA(path.c_str()) ? ERROR_SUCCESS : GetLastError();
      if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) break;
      Sleep(kDeletePauseMs);
    }
    Note(path, error);
  }

  void RemoveFolder(const std::string& path) {
    Note(path, RemoveDirectoryA(path.c_str()) ? ERROR_SUCCESS : GetLastError());
  }
};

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
  WIN32_FIND_DATAA found{};
  const UniqueFind search(FindFirstFileA((folder + "\\*").c_str(), &found));
  if (!search) return false;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != ".." && !IsInstalledFile(name)) return true;
  } while (FindNextFileA(search.get(), &found));
  return false;
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  SetErrorMode(SEM_FAILCRITICALERRORS);
  const std::string folder = ProgramFolder();
  const std::optional<std::string> log = ReadWholeFile(SideFile("Instal.log"));
  const std::optional<UninstallPlan> plan = log ? ReadUninstallPlan(*log) : std::nullopt;
  if (!plan) {
    ShowMessage(nullptr, DamagedLogText(folder), kUninstallTitle, MB_OK | MB_ICONERROR);
    return 1;
  }
  if (ShowMessage(nullptr, UninstallQuestion(*plan, folder), kUninstallTitle,
                  MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) {
    return 0;
  }

  Removal removal;
  for (const std::string& refused : plan->refused)
    removal.notRemoved.push_back({refused, kLeftAlone});
  const std::string trayProgram = SideFile("Vantrel.exe");
  if (!CloseTrayProgram(trayProgram)) removal.Note(trayProgram, ERROR_BUSY);
  // Gone already when the tray program ran; removed here when it did not.
  if (const auto startupLink = StartupLink(folder)) removal.RemoveFile(*startupLink);
  for (const std::string& link : plan->startMenuLinks) removal.RemoveFile(link);
  if (!plan->startMenuFolder.empty()) removal.RemoveFolder(plan->startMenuFolder);
  if (!plan->desktopLink.empty()) removal.RemoveFile(plan->desktopLink);
  if (!plan->uninstallKey.empty()) {
    removal.Note("HKEY_CURRENT_USER\\" + plan->uninstallKey,
                 RemoveUninstallEntry(plan->uninstallKey));
  }
  for (const char* name : kInstalledFiles) removal.RemoveFile(SideFile(name));

  const bool keepFolder = HoldsOtherFiles(folder);
  ShowMessage(nullptr, UninstallReport(removal.notRemoved, keepFolder ? folder : std::string()),
              kUninstallTitle,
              MB_OK | (removal.notRemoved.empty() ? MB_ICONINFORMATION : MB_ICONWARNING));
  // The batch removes the folder only when it is empty by then.
  StartSelfRemoval(ProgramPath(), kBatchName, folder);
  return 0;
}
