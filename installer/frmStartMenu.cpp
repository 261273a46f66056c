#include "frmStartMenu.h"

#include <commctrl.h>

#include "Always_On_Top.h"
#include "Controls.h"
#include "CreateShortcuts.h"
#include "FolderNameCheck.h"
#include "FolderNameRules.h"
#include "Forms.h"
#include "If_DirExist.h"
#include "TextRules.h"

namespace {
constexpr char kClassName[] = "frmStartMenu";
constexpr char kCaption[] = "Create Start Menu Shortcut";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
constexpr int kClientWidth = 4620;
constexpr int kClientHeight = 4110;

constexpr char kFolderMissingText[] = "Start Menu Folder.";
constexpr char kFolderExistsText[] = "Selected folder exists!";
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

constexpr UINT_PTR kTimer1 = 1;
// Each tick flips the label once, so a full blink, shown and hidden, takes 2 x 200 = 400 ms.
constexpr UINT kBlinkMs = 200;

// Above IDOK and IDCANCEL, which the dialog keys send on their own.
enum ControlId {
  kHeading = 101,
  kFrame0,
  kAlreadyExists,
  kSubFolder,
  kFrame1,
  kRemoveAdvice,
  kFrame2,
  kDesktopLink,
  kExistingNames,
  kWarning,
  kList,
  kNo,
  kDefault,
  kExit
};

}  // namespace

bool StartMenuForm::Create(HWND owner, const std::string& proposedName) {
  if (!CreateForm(*this, {kClassName,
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
                          true})) {
    return false;
  }
  // The name box exists only once CreateForm has led to OnCreate. Setting its text raises
  // EN_CHANGE, so the folder state already fits the proposed name before the window is first
  // shown.
  SetText(txtSubFolder, proposedName);
  return true;
}

std::string StartMenuForm::FolderName() const { return WindowText(txtSubFolder); }

Outcome StartMenuForm::ShowModal() {
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  SetFocus(txtSubFolder);
  return step.Run(window);
}

std::optional<LRESULT> StartMenuForm::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
      return OnControlColour(message, reinterpret_cast<HDC>(wParam),
                             reinterpret_cast<HWND>(lParam));
    case WM_TIMER:
      // While the form itself is hidden, IsWindowVisible is false for its label too, so a tick
      // then just leaves the label set to show.
      if (wParam == kTimer1) {
        ShowWindow(lblAlreadyExists, IsWindowVisible(lblAlreadyExists) ? SW_HIDE : SW_SHOW);
      }
      return 0;
    case DM_GETDEFID:
      // Tells the dialog keys which button Enter stands for; a plain window has no default button
      // of its own to report.
      return MAKELRESULT(kExit, DC_HASDEFID);
    case WM_QUERYENDSESSION:
      return FALSE;
    case WM_DESTROY:
      // End keeps the first decision, so this one counts only when the window goes before a button
      // has settled the step.
      step.End(Outcome::Finish);
      break;
  }
  return std::nullopt;
}

void StartMenuForm::OnCreate() {
  // Kept by the form, because OnControlColour hands out the bare handle whenever the name box
  // paints in red.
  redBrush.reset(CreateSolidBrush(kRed));
  const FontRole text = FontRole::Text;
  const FontRole bold = FontRole::Bold;
  const DWORD label = SS_CENTER | SS_NOPREFIX;

  layout.Add("STATIC", "Select a folder name for Start Menu Shortcuts.", label,
             {465, 60, 3750, 195}, kHeading, text);
  layout.Add("STATIC", "", SS_ETCHEDFRAME, {98, 315, 4485, 30}, kFrame0, FontRole::None);
  lblAlreadyExists =
      layout.Add("STATIC", kFolderMissingText, label, {120, 465, 2010, 210}, kAlreadyExists, bold);
  ShowWindow(lblAlreadyExists, SW_HIDE);
  txtSubFolder = layout.Add("EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, {2280, 420, 2280, 330},
                            kSubFolder, text, WS_EX_CLIENTEDGE);
  SetWindowSubclass(txtSubFolder, NameBoxKeys, 0, 0);
  layout.Add("STATIC", "", SS_ETCHEDFRAME, {98, 855, 4485, 30}, kFrame1, FontRole::None);
  layout.Add("STATIC", "Any created shortcuts are removed when uninstalling the program.", label,
             {345, 915, 4005, 390}, kRemoveAdvice, bold);
  layout.Add("STATIC", "", SS_ETCHEDFRAME, {105, 1395, 4485, 30}, kFrame2, FontRole::None);
  chkDesktopLink = layout.Add("BUTTON", "Create a shortcut on the desktop",
                              BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP, {2925, 1500, 1605, 465},
                              kDesktopLink, text);
  SetChecked(chkDesktopLink, true);
  constexpr char kExistingNamesText[] = "Existing Start Menu folder names";
  lblExistingNames =
      layout.Add("STATIC", kExistingNamesText, label, {135, 1560, 2655, 225}, kExistingNames, text);
  // Lies exactly over lblExistingNames, so one of the two has to be hidden at a time; OnListMouse
  // swaps them.
  lblWarning = layout.Add("STATIC", "This folder already exists.", label, {135, 1560, 2655, 225},
                          kWarning, bold);
  ShowWindow(lblWarning, SW_HIDE);
  // A list's text is never shown: it names the list for a screen reader.
  lstStartMenu = layout.Add("LISTBOX", kExistingNamesText,
                            LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                            {135, 2025, 2655, 1815}, kList, text, WS_EX_CLIENTEDGE);
  // The form travels as the reference data, which is how the static ListMouse finds it again;
  // NameBoxKeys needs no form and gets 0.
  SetWindowSubclass(lstStartMenu, ListMouse, 0, reinterpret_cast<DWORD_PTR>(this));
  layout.Add("BUTTON", "E&xit with NO shortcut", BS_PUSHBUTTON | WS_TABSTOP,
             {2940, 2025, 1575, 555}, kNo, text);
  layout.Add("BUTTON", "Reset &Default", BS_PUSHBUTTON | WS_TABSTOP, {2940, 2655, 1575, 555},
             kDefault, text);
  // Three lines high, within the form: Wine wraps the caption once more than
  // it measures.
  cmdExit = layout.Add("BUTTON", "Create &Shortcut then Exit",
                       BS_DEFPUSHBUTTON | BS_MULTILINE | WS_TABSTOP, {2940, 3285, 1575, 750}, kExit,
                       text);
  AddTooltip(window, lstStartMenu, "Folder names already exist");

  SetTopMost(window, true);
  // Needs lstStartMenu, so it comes after the layout. The list is read only here; a folder that
  // appears later is caught by DirExist but not listed.
  FillExistingNames();
}

// Plain folders only: hidden, system, read-only and archived ones stay off
// the list, though their names are taken all the same.
void StartMenuForm::FillExistingNames() {
  WIN32_FIND_DATAW found;
  const UniqueFind search(FindFirstFileW(LongPath(folders.programs + "\\*").c_str(), &found));
  if (!search) return;
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::string path = folders.programs + "\\" + Utf8(name);
    // An exact compare, not a bit test: a plain folder reads 0x10, a hidden one 0x10 + 0x02 = 0x12
    // and is skipped. A failed call returns INVALID_FILE_ATTRIBUTES and is skipped as well.
    if (GetFileAttributesW(LongPath(path).c_str()) == FILE_ATTRIBUTE_DIRECTORY) {
      SendMessageW(lstStartMenu, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(found.cFileName));
    }
  } while (FindNextFileW(search.get(), &found));
}

void StartMenuForm::OnCommand(int id, int notification) {
  if (id == kSubFolder && notification == EN_CHANGE) {
    OnNameChanged();
  } else if (notification == BN_CLICKED) {
    switch (id) {
      case kNo:
        AskExitWithoutShortcuts();
        break;
      case kDefault:
        SetText(txtSubFolder, defaultFolderName);
        break;
      case kExit:
        CreateFolderAndShortcuts();
        break;
    }
  }
}

// For "  Tools" the first pass looks up the name with its two spaces, then trimming sets "Tools",
// which enters here again. The inner pass looks up "Tools" and finds nothing to trim, so its
// result is the one that stays.
void StartMenuForm::OnNameChanged() {
  ShowFolderState();
  TrimLeadingSpaces();
}

void StartMenuForm::ShowFolderState() {
  folderExists = DirExist(folders.programs + "\\" + FolderName());
  if (folderExists) {
    SetText(lblAlreadyExists, kFolderExistsText);
    // Setting a running timer again under the same id restarts it, so further changes do not stack
    // timers.
    SetTimer(window, kTimer1, kBlinkMs, nullptr);
  } else {
    KillTimer(window, kTimer1);
    SetText(lblAlreadyExists, kFolderMissingText);
    // The last tick may have left the label hidden, so it is shown again once the timer is
    // stopped.
    ShowWindow(lblAlreadyExists, SW_SHOW);
  }
  // Colours are chosen in OnControlColour when a control paints, so a new folderExists shows only
  // after a repaint.
  InvalidateRect(txtSubFolder, nullptr, TRUE);
  InvalidateRect(lblAlreadyExists, nullptr, TRUE);
}

// Setting the shorter text runs the change handling again, so what shows
// belongs to the name without its leading spaces.
void StartMenuForm::TrimLeadingSpaces() {
  const std::string name = FolderName();
  const auto first = name.find_first_not_of(' ');
  // Ends the re-entry: an empty or already trimmed name sets no text. A name of spaces alone gives
  // npos and becomes empty, and the inner pass stops here.
  if (name.empty() || first == 0) return;
  const std::string trimmed = first == std::string::npos ? std::string() : name.substr(first);
  SetText(txtSubFolder, trimmed);
  // Edit positions count UTF-16 units, not UTF-8 bytes: "Café" is 5 bytes but 4 units. Equal start
  // and end put the caret behind the text with nothing selected.
  const std::size_t end = Wide(trimmed).size();
  SelectText(txtSubFolder, static_cast<int>(end), static_cast<int>(end));
}

void StartMenuForm::OnListMouse(bool pressed) {
  // OnControlColour reads this at the repaint asked for below: the names are red while a mouse
  // button is held on the list.
  listPressed = pressed;
  ShowWindow(lblExistingNames, pressed ? SW_HIDE : SW_SHOW);
  ShowWindow(lblWarning, pressed ? SW_SHOW : SW_HIDE);
  if (!pressed) {
    SendMessageW(lstStartMenu, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetFocus(cmdExit);
  }
  InvalidateRect(lstStartMenu, nullptr, TRUE);
}

// No is the preselected answer, so a stray Enter keeps the form open; only Yes ends the step.
void StartMenuForm::AskExitWithoutShortcuts() {
  if (ShowMessage(window, "Are you sure you wish to exit without creating start menu shortcuts?",
                  "Are you sure?", MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) == IDYES) {
    step.End(Outcome::Finish);
  }
}

void StartMenuForm::CreateFolderAndShortcuts() {
  const std::string name = FolderName();
  switch (CheckFolderName(window, name, illegalNameSeen)) {
    case NameCheck::Legal:
      break;
    case NameCheck::Illegal:
      return;
    case NameCheck::ByHand:
      return step.End(Outcome::ByHand);
  }
  const std::string folder = folders.programs + "\\" + name;
  const std::string quoted = "\"" + QuotedValue(name) + "\"";
  if (DirExist(folder)) {
    ShowMessage(window, "Start Menu folder " + quoted + " already exists. Cannot continue.",
                "Select only a unique folder path", MB_OK);
    return;
  }
  if (ShowMessage(window, "Confirm to create Start Menu folder " + quoted + " ?",
                  "Confirm to create folder", MB_YESNO | MB_DEFBUTTON1) != IDYES) {
    return;
  }
  if (!CreateDirectoryW(LongPath(folder).c_str(), nullptr)) {
    ShowMessage(window,
                "The Start Menu folder " + quoted + " could not be made. Choose another name.",
                "Cannot create folder", MB_OK | MB_ICONERROR);
    return;
  }
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  step.End(CreateShortcuts(window, script, IsChecked(chkDesktopLink), name, folders));
}

// The returned brush fills the control's background, while SetBkColor fills behind the letters;
// the two must match or the text sits on patches of another colour. The brushes are only lent: the
// red one belongs to redBrush, the others to the system.
LRESULT StartMenuForm::OnControlColour(UINT message, HDC dc, HWND control) {
  if (control == txtSubFolder) {
    SetTextColor(dc, folderExists ? kWhite : GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, folderExists ? kRed : GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(folderExists ? redBrush.get()
                                                  : GetSysColorBrush(COLOR_WINDOW));
  }
  if (control == lstStartMenu) {
    SetTextColor(dc, listPressed ? kRed : GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  }
  if (control == lblWarning) {
    SetTextColor(dc, kRed);
    SetBkColor(dc, kWhite);
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
  }
  if (control == lblAlreadyExists) {
    SetTextColor(dc, folderExists ? kRed : GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  // Passing the original message on lets the system pick the default colours for that kind of
  // control.
  return DefWindowProcW(window, message, reinterpret_cast<WPARAM>(dc),
                        reinterpret_cast<LPARAM>(control));
}

// A typed character that a folder name must not hold never reaches the box.
LRESULT CALLBACK StartMenuForm::NameBoxKeys(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR) {
  // Returning 0 drops the character. Pasted text does not arrive as WM_CHAR, so
  // CreateFolderAndShortcuts still runs CheckFolderName on the whole name.
  if (message == WM_CHAR && IsIllegalFolderNameCharacter(static_cast<char32_t>(wParam))) return 0;
  return DefSubclassProc(box, message, wParam, lParam);
}

// The list only informs: a press shows the warning, a release clears the
// selection and hands the focus on.
LRESULT CALLBACK StartMenuForm::ListMouse(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR form) {
  auto* self = reinterpret_cast<StartMenuForm*>(form);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      self->OnListMouse(true);
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      // The list finishes its own handling of the release first; if it ran after OnListMouse, it
      // could undo the cleared selection.
      const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
      self->OnListMouse(false);
      return result;
    }
  }
  return DefSubclassProc(list, message, wParam, lParam);
}
