// Welcome: the installer's front end, run once in the program folder after
// the product was copied there.
#include <windows.h>

#include "FolderWrite.h"
#include "Forms.h"
#include "GetSpecialFolders.h"
#include "InstallFiles.h"
#include "ProgramFolder.h"
#include "Wide.h"
#include "frmFrontPage.h"
#include "frmStartMenu.h"

namespace {
// The folder name offered when the script proposes none.
constexpr char kFallbackFolderName[] = "Vantrel by Kelm";
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  SetErrorMode(SEM_FAILCRITICALERRORS);
  InitForms();

  // Left by the stage that started us; gone or not, we go on.
  DeleteFileW(LongPath(SideFile("CheckPeg")).c_str());
  const SpecialFolders folders = LoadSpecialFolders();
  ShortcutScript script = ReadShortcutScriptFile();
  // The programs keep their settings beside them: a folder this user cannot
  // write would leave them unable to work, so it is tried for real.
  std::optional<std::string> problem = FolderWriteProblem(ProgramFolder(), "Welcome.exe");

  // Owns both windows without showing, which keeps them off the taskbar.
  const UniqueWindow owner(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                           nullptr, GetModuleHandleW(nullptr), nullptr));
  StartMenuForm chooser(script, folders);
  FrontPageForm frontPage(chooser, std::move(problem));
  if (!frontPage.Create(owner.get()) ||
      !chooser.Create(frontPage.window, script.defaultFolderName.value_or(kFallbackFolderName))) {
    return 1;
  }
  frontPage.Show();
  return RunMessageLoop(frontPage.window);
}
