#include "FolderOpening.h"

#include <windows.h>

#include "Environment.h"
#include "Forms.h"
#include "PathRules.h"
#include "StartProgram.h"
#include "TextRules.h"
#include "TrayCommands.h"
#include "Wide.h"

void ShowCritical(const std::string& text, const std::string& title) {
  ShowMessage(nullptr, text, title, MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
}

void ShowFileMissing(const std::string& name) {
  ShowCritical(name + " is missing from the program folder. Cannot continue.", "File missing");
}

void ShowNotStarted(const std::string& program) {
  ShowCritical("Could not start " + program + ".", "Unsuccessful");
}

namespace {
void OpenFolder(const LauncherPrefix& prefix, const std::string& path, bool exists) {
  if (const std::string changed = ChangedName(path); !changed.empty()) {
    ShowCritical(UntakenNameText(prefix.program, changed), "Folder error");
  } else if (!exists) {
    ShowCritical("The folder does not exist", "Folder error");
  } else if (!StartProgram(OpenWith(prefix, path), SW_SHOWNORMAL)) {
    ShowNotStarted(prefix.program);
  }
}
}  // namespace

void OpenFavourite(FolderMenuState& menu, const LauncherPrefix& prefix, int entry,
                   const std::string& path, bool exists) {
  if (menu.entries[entry].path == path) menu.entries[entry].enabled = exists;
  OpenFolder(prefix, SystemUpperCase(path), exists);
}

// By its name as listed: it was never typed in upper case.
void OpenSubfolder(const LauncherPrefix& prefix, const std::string& path, bool exists) {
  OpenFolder(prefix, path, exists);
}

void OpenDrive(const LauncherPrefix& prefix, const std::string& root, bool exists) {
  if (!exists || !StartProgram(OpenWith(prefix, root), SW_SHOWNORMAL)) {
    ShowCritical("Failed to open " + root + " drive.", "Unsuccessful");
  }
}

void OpenSystemFolder(const char* name) {
  const std::string temp = EnvironmentValue("temp");
  const ProgramCommand command = SystemFolderCommand(EnvironmentValue("windir"), temp, name);
  const bool made =
      CreateDirectoryW(LongPath(SystemFolderPath(temp, name)).c_str(), nullptr) != FALSE;
  bool started = StartProgram(command, SW_SHOWNORMAL);
  if (!started && made) started = StartProgram(command, SW_SHOWNORMAL);
  if (!started) ShowNotStarted(command.application);
}

void OpenMyComputer() {
  const ProgramCommand myComputer = MyComputerCommand(EnvironmentValue("windir"));
  if (!StartProgram(myComputer, SW_SHOWNORMAL)) ShowNotStarted(myComputer.application);
}
