// Vantrel: the resident tray program.
#include <windows.h>

#include <string>

#include "CommandLine.h"
#include "Handles.h"
#include "IconEvents.h"
#include "ProgramFolder.h"
#include "RunningCopy.h"
#include "SingleCopy.h"
#include "SystemError.h"
#include "TrayMessages.h"
#include "Wide.h"
#include "frmBringItUp.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // A drive without medium is a missing folder, not a system dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS);

  const bool menuAsked = AsksForMenu(ArgumentTextFrom(Utf8(GetCommandLineW()), ProgramPath()));

  // One copy per program folder; copies in other folders run side by side.
  UniqueHandle instance(CreateMutexW(nullptr, FALSE, Wide(InstanceName(ProgramFolder())).c_str()));
  const DWORD error = GetLastError();
  switch (DecideInstance(static_cast<bool>(instance), error)) {
    case InstanceAction::EndSilently:
      if (menuAsked) AskRunningCopyForMenu();
      return 0;
    case InstanceAction::ReportFailure:
      // Not another copy: without a word the user would never learn why.
      ShowCritical("Vantrel by Kelm cannot start.\r\n" + SystemErrorText(error), "Unsuccessful");
      return static_cast<int>(error);
    case InstanceAction::Run:
      break;
  }
  return RunBringItUp(menuAsked);
}
