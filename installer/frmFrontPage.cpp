#include "frmFrontPage.h"

#include "Always_On_Top.h"

namespace {
constexpr char kClassName[] = "frmFrontPage";
constexpr char kCaption[] = "Welcome";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
constexpr int kClientWidth = 5265;
constexpr int kClientHeight = 3360;

// Above IDOK and IDCANCEL, which the dialog keys send on their own.
enum ControlId { kWelcome = 101, kCreateLink };

// The programs are linked statically: they need nothing beyond the
// Windows API libraries that come with the system itself.
constexpr char kWelcomeText[] =
    "SYSTEM CHECK SUCCESSFUL\r\n"
    "The necessary Win32 runtime files are already correctly installed on this computer.\r\n"
    "\r\n"
    "THIS INSTALLATION\r\n"
    "This drag and drop installation is all that was required to instal this program. "
    "To uninstal, just delete the program folder or use the uninstaller provided.\r\n"
    "\r\n"
    "CREATING START MENU SHORTCUTS\r\n"
    "Select a folder for a Start Menu shortcut. Shortcuts will be deleted when the program "
    "is uninstalled.";

constexpr char kCheckFailed[] = "SYSTEM CHECK FAILED\r\n";
}  // namespace

bool FrontPageForm::Create(HWND owner) {
  return CreateForm(*this, {kClassName,
                            kCaption,
                            kStyle,
                            kExStyle,
                            kClientWidth,
                            kClientHeight,
                            true,
                            owner,
                            Placement::Centred,
                            {},
                            0,
                            true});
}

Outcome FrontPageForm::Run() {
  // The chooser exists by now; its name box holds the proposed name.
  chooser.defaultFolderName = chooser.FolderName();
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  SetFocus(cmdCreateLink);
  return step.Run(window);
}

void FrontPageForm::OnCommand(int id, int notification) {
  if (id == kCreateLink && notification == BN_CLICKED) OnButton();
}

std::optional<LRESULT> FrontPageForm::OnOtherMessage(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case DM_GETDEFID:
      return MAKELRESULT(kCreateLink, DC_HASDEFID);
    case WM_QUERYENDSESSION:
      return FALSE;
  }
  return std::nullopt;
}

void FrontPageForm::OnCreate() {
  SetTopMost(window, true);
  const std::string text = problem ? kCheckFailed + *problem : kWelcomeText;
  layout.Add("STATIC", text.c_str(), SS_LEFT | SS_NOPREFIX, {292, 210, 4680, 2430}, kWelcome,
             FontRole::Text);
  cmdCreateLink = layout.Add("BUTTON", problem ? "Exit" : "Create Start Menu Shortcut",
                             BS_DEFPUSHBUTTON | WS_TABSTOP, {1462, 2775, 2340, 450}, kCreateLink,
                             FontRole::Text);
}

void FrontPageForm::OnButton() {
  // Nothing was made that needs removing, and the files stay, so that the
  // user can move the folder and run the installation again.
  if (problem) return step.End(Outcome::Failure);
  ShowWindow(window, SW_HIDE);
  EnableWindow(window, FALSE);
  step.End(Outcome::GoOn);
}
