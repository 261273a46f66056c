// Caddel: one request per process, named by the command line.
#include <windows.h>

#include "CommandLine.h"
#include "FatalError.h"
#include "Forms.h"
#include "ProgramFolder.h"
#include "Pub_Variables.h"
#include "StartupShortcut.h"
#include "Switches.h"
#include "Wide.h"
#include "frmAboutVantrel.h"
#include "frmChangeBrowser.h"
#include "frmConfig.h"
#include "frmReadMe.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // A drive without medium is a missing folder, not a system dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS);
  InitForms();

  const std::string argumentText = ArgumentTextFrom(Utf8(GetCommandLineW()), ProgramPath());
  switch (ClassifyArgument(argumentText)) {
    case Request::MakeIni:
      if (const unsigned long error = WriteDefaultSettings()) EndWithSystemError(error);
      return 0;
    case Request::Configuration:
      return RunConfiguration();
    case Request::ChangeBrowser:
      ChangeBrowserWindow(nullptr);
      return 0;
    case Request::Readme:
      return RunReadMe(ReadmePathFrom(argumentText));
    case Request::StartupShortcut:
      HandleStartupRequest(argumentText);
      return 0;
    case Request::About:
      ShowAboutBox();
      return 0;
  }
  return 0;
}
