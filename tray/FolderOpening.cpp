#include "FolderOpening.h"

#include <windows.h>

#include <shellapi.h>

#include "CommandLines.h"
#include "Environment.h"
#include "PathRules.h"
#include "StartProgram.h"
#include "TextRules.h"
#include "TrayMessages.h"
#include "Wide.h"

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

void OpenFavourite(const LauncherPrefix& prefix, const std::string& path, bool exists) {
  OpenFolder(prefix, SystemUpperCase(path), exists);
}

// By its name as listed: it was never typed in upper case.
void OpenSubfolder(const LauncherPrefix& prefix, const std::string& path, bool exists) {
  OpenFolder(prefix, path, exists);
}

void OpenDrive(const LauncherPrefix& prefix, const std::string& root, bool exists) {
  // A missing root is not handed to the launcher; both failures give the same message.
  if (!exists || !StartProgram(OpenWith(prefix, root), SW_SHOWNORMAL)) {
    ShowCritical("Failed to open " + root + " drive.", "Unsuccessful");
  }
}

namespace {
// The shell takes no path of MAX_PATH characters or more: a longer one is
// given in its short form, which names the same folder.
std::wstring ShellPath(const std::string& path) {
  std::wstring wide = Wide(path);
  if (wide.size() < MAX_PATH) return wide;
  wchar_t shortForm[MAX_PATH + 8] = {};
  const DWORD length = GetShortPathNameW(LongPath(path).c_str(), shortForm, MAX_PATH + 8);
  if (length == 0 || length >= MAX_PATH + 8) return wide;
  const std::wstring found(shortForm, length);
  if (found.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\" + found.substr(7);
  if (found.rfind(L"\\\\?\\", 0) == 0) return found.substr(4);
  return found;
}
}  // namespace

void OpenFile(const std::string& path, bool exists) {
  if (!exists) {
    ShowCritical("The file does not exist", "File error");
    return;
  }
  // The file keeps its own name: a short one may cut its type's extension.
  const std::string::size_type slash = path.find_last_of('\\');
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::wstring directory = ShellPath(path.substr(0, path.size() - name.size()));
  const bool joined = directory.empty() || directory.back() == L'\\';
  const std::wstring file = directory + (joined ? L"" : L"\\") + Wide(name);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // The shell's own "no program" box would come on top of ours.
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpFile = file.c_str();
  info.lpDirectory = directory.empty() ? nullptr : directory.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info)) ShowNotStarted(name);
}

void OpenSystemFolder(const char* name) {
  const std::string temp = EnvironmentValue("temp");
  const ProgramCommand command = SystemFolderCommand(EnvironmentValue("windir"), temp, name);
  // Made before the start that uses it. The result is true only when this call created the folder;
  // one that was already there gives false and so no second try.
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
