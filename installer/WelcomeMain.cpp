// Welcome: the installer's front end, run once in the program folder after
// the product was copied there.
#include <windows.h>

#include "Finish.h"
#include "FolderWrite.h"
#include "Forms.h"
#include "GetSpecialFolders.h"
#include "InstallFiles.h"
#include "ProgramFolder.h"
#include "WindowStep.h"
#include "Wide.h"
#include "frmFrontPage.h"
#include "frmStartMenu.h"

namespace {
// The folder name offered when the script proposes none.
constexpr char kFallbackFolderName[] = "Vantrel by Kelm";

// The front page, then the chooser; their windows are gone when it returns.
Outcome RunWindows(ShortcutScript& script, const SpecialFolders& folders) {
  // The programs keep their settings beside them: a folder this user cannot
  // write would leave them unable to work, so it is tried for real.
  std::optional<std::string> problem = FolderWriteProblem(ProgramFolder(), "Welcome.exe");

  // Owns both windows without showing, which keeps them off the taskbar.
  const UniqueWindow owner(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                           nullptr, GetModuleHandleW(nullptr), nullptr));
  // One for both windows: the chooser's end decides even while the front page shows.
  WindowStep step;
  StartMenuForm chooser(script, folders, step);
  FrontPageForm frontPage(chooser, std::move(problem), step);
  if (!frontPage.Create(owner.get()) ||
      !chooser.Create(frontPage.window, script.defaultFolderName.value_or(kFallbackFolderName))) {
    return Outcome::Failure;
  }
  const Outcome left = frontPage.Run();
  return left == Outcome::GoOn ? chooser.ShowModal() : left;
}

Outcome Run() {
  // Left by the stage that started us; gone or not, we go on.
  DeleteFileW(LongPath(SideFile("CheckPeg")).c_str());
  const std::optional<SpecialFolders> folders = LoadSpecialFolders();
  if (!folders) return Outcome::Failure;
  std::optional<ShortcutScript> script = ReadShortcutScriptFile();
  if (!script) return Outcome::Finish;
  return RunWindows(*script, *folders);
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  SetErrorMode(SEM_FAILCRITICALERRORS);
  InitForms();
  const Outcome outcome = Run();
  if (outcome == Outcome::Finish) Finish();
  return outcome == Outcome::Failure ? 1 : 0;
}
