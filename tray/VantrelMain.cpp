// Vantrel: the resident tray program.
#include <windows.h>

#include "Handles.h"
#include "ProgramFolder.h"
#include "TrayRules.h"
#include "frmBringItUp.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // A drive without medium is a missing folder, not a system dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS);

  // One copy per program folder; copies in other folders run side by side.
  UniqueHandle instance(CreateMutexA(nullptr, FALSE, InstanceName(ProgramFolder()).c_str()));
  if (!instance || GetLastError() == ERROR_ALREADY_EXISTS) return 0;

  return RunBringItUp();
}
