#include "frmConfig.h"

#include "frmConfigIds.h"

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <optional>
#include <string>

#include "BackgroundService.h"
#include "ConfigRules.h"
#include "Controls.h"
#include "DriveList.h"
#include "FatalError.h"
#include "FavouriteRows.h"
#include "FileChecks.h"
#include "FileNames.h"
#include "FolderList.h"
#include "FormWindow.h"
#include "PrivateMessages.h"
#include "ProgramFolder.h"
#include "Pub_Variables.h"
#include "Settings.h"
#include "SignalFiles.h"
#include "TextRules.h"
#include "WindowProgram.h"
#include "frmChangeBrowser.h"
#include "frmIcon.h"
#include "frmShowPath.h"

namespace {
using namespace config_ids;

constexpr char kCaption[] = "Vantrel by Kelm";
constexpr char kFriendlyNameHeadingText[] = "Friendly name";
// No control box: Done is the only way out. Children are not clipped: the
// help frame draws no inside of its own, the form's background shows there.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION;
constexpr int kWidth = 7530;
constexpr int kHeightHelpHidden = 5205;
constexpr int kHeightHelpShown = 6390;
constexpr int kRows = settings::kFavourites;

constexpr TwipRect kFormTitlePlace{1695, 90, 4035, 240};
constexpr TwipRect kHelpPlace{6795, 90, 360, 360};
constexpr TwipRect kDefaultHeadingPlace{202, 390, 735, 195};
constexpr TwipRect kFriendlyNameHeadingPlace{1417, 390, 1215, 195};
constexpr TwipRect kFolderPathHeadingPlace{5302, 390, 1095, 195};
constexpr TwipRect kDirectoriesPlace{4117, 675, 3195, 2340};
// The drop-down's own height; the list it opens is taller.
constexpr TwipRect kDrivePlace{4117, 3248, 1560, 315};
constexpr int kDriveListDrop = 2400;
constexpr TwipRect kChangeIconPlace{5752, 3225, 1560, 360};
constexpr TwipRect kChangeBrowserPlace{4117, 3735, 1560, 360};
constexpr TwipRect kRefreshPlace{5752, 3735, 1560, 360};
constexpr TwipRect kShowPathPlace{4117, 4245, 1560, 360};
constexpr TwipRect kDonePlace{5752, 4245, 1560, 360};
constexpr TwipRect kImgDefaultPlace{180, 675, 420, 3960};
constexpr TwipRect kImgFriendlyNamePlace{735, 645, 2340, 4050};
constexpr TwipRect kImgSetPathPlace{3120, 645, 975, 4050};
constexpr TwipRect kFraHelpPlace{173, 4800, 7185, 1005};
constexpr TwipRect kLblHelpInFrame{165, 300, 6870, 600};
constexpr TwipRect kDummyPlace{9330, 90, 360, 360};

// The first row's places; the others follow below.
constexpr TwipRect kOptDefaultPlace{292, 758, 210, 195};
constexpr TwipRect kNumberPlace{547, 765, 120, 195};
constexpr TwipRect kFriendlyNamePlace{772, 675, 2265, 360};
constexpr TwipRect kSetPathPlace{3157, 675, 885, 360};

constexpr char kFolderMissingText[] = "The folder does not exist";
constexpr char kFolderMissingTitle[] = "Folder error";
constexpr char kSaveAdvice[] =
    "Nothing you entered is lost: the window stays open, and Done tries again.";
constexpr char kDefaultsAdvice[] =
    "The window opens with what could be read. The program folder must be a folder you can "
    "write to.";

constexpr char kStartFolder[] = "C:\\";

// Why the lists are going to a folder: it decides what a failure shows.
enum class Going { Row, Drive, Opened, Refresh };

// The letter of a path on a drive, or 0 for one the lists cannot show.
char DriveOf(const std::string& path) { return path.size() >= 2 && path[1] == ':' ? path[0] : 0; }

struct ConfigForm : FormWindow, BackgroundService::Answers {
  PubVariables shared;
  std::array<HWND, kRows> cmdSetPath{};
  FolderList dirDirectories;
  DriveList drvDrive;
  HWND imgDefault = nullptr;
  HWND imgFriendlyName = nullptr;
  HWND imgSetPath = nullptr;
  HWND fraHelp = nullptr;
  HWND lblHelp = nullptr;
  HWND cmdDummy = nullptr;
  int CurrentRow = 0;
  bool HelpShown = false;
  std::string helpTitle;
  std::string settingsFile = SideFile(files::kSettings);
  // Folders are checked and read away from the window; it goes on answering.
  std::optional<BackgroundService> background;
  // The folder the lists go to once it is read: the latest request only.
  struct Move {
    Going why;
    std::string folder;  // in current-folder form
  };
  std::optional<Move> moving;
  // The stored default row, made current when its folder answers as there.
  std::optional<int> awaitedRow;
  // A Set Path waiting for the check of the list's folder, as it was pressed.
  struct PathToSet {
    int row;
    std::string folder;
  };
  std::optional<PathToSet> setPath;

  std::optional<LRESULT> OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (background && background->OnMessage(message, wParam)) return 0;
    switch (message) {
      case WM_SETCURSOR:
        if (OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam))) {
          return TRUE;
        }
        break;
      case WM_CTLCOLOREDIT:
        return OnNameBoxColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
      case WM_DPICHANGED:
        dirDirectories.Rescale(layout.Place(kDirectoriesPlace), layout.Font(FontRole::Text),
                               layout.dpi);
        return 0;
    }
    return std::nullopt;
  }

  HWND FocusFallback() override { return cmdDummy; }
  void OnClose() override {}  // only Done closes the window

  void OnCreate() override {
    background.emplace(window, kServiceAnswerMessage, *this);

    Add("STATIC", "Configuration Form -  Vantrel by Kelm", SS_CENTER | SS_NOTIFY | SS_NOPREFIX,
        kFormTitlePlace, kFormTitle, FontRole::Title);
    Add("BUTTON", "?", BS_PUSHBUTTON | WS_TABSTOP, kHelpPlace, kHelp, FontRole::HelpMark);
    Add("STATIC", "Default", SS_NOTIFY, kDefaultHeadingPlace, kDefaultHeading, FontRole::Text);
    Add("STATIC", kFriendlyNameHeadingText, SS_NOTIFY, kFriendlyNameHeadingPlace,
        kFriendlyNameHeading, FontRole::Text);
    Add("STATIC", "Folder path", SS_NOTIFY, kFolderPathHeadingPlace, kFolderPathHeading,
        FontRole::Text);

    // Tab order runs down the options, then along each row's name and button.
    // An option's text names it for a screen reader; the button is too
    // narrow to show any of it.
    for (int i = 0; i < kRows; ++i) {
      const std::string name = "Default " + settings::FavouriteKey(i);
      shared.optDefault[i] =
          Add("BUTTON", name.c_str(), BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
              InRow(kOptDefaultPlace, i), kOptDefault + i, FontRole::Text);
    }
    for (int i = 0; i < kRows; ++i) {
      AddRowNumber(layout, kNumberPlace, i, kLblNumber + i, SS_NOTIFY);
      AddRowLabel(layout, kFriendlyNamePlace, i, kLblNameBox + i, kFriendlyNameHeadingText);
      shared.txtFriendlyName[i] =
          Add("EDIT", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, InRow(kFriendlyNamePlace, i),
              kTxtFriendlyName + i, FontRole::Text, WS_EX_CLIENTEDGE);
      SetTextLimit(shared.txtFriendlyName[i], kNameLimit);
      SetWindowSubclass(shared.txtFriendlyName[i], NameBoxKeys, 0,
                        reinterpret_cast<DWORD_PTR>(this));
      cmdSetPath[i] = Add("BUTTON", "Set Path", BS_PUSHBUTTON | WS_TABSTOP, InRow(kSetPathPlace, i),
                          kCmdSetPath + i, FontRole::Text);
    }

    dirDirectories.Create(window, layout.Place(kDirectoriesPlace), kDirectories,
                          layout.Font(FontRole::Text));
    dirDirectories.openElsewhere = [this](const std::string& path) { GoTo(Going::Opened, path); };
    TwipRect drivePlace = kDrivePlace;
    drivePlace.height += kDriveListDrop;
    drvDrive.Create(window, layout.Place(drivePlace), kDrive, layout.Font(FontRole::Text));
    layout.Keep(drvDrive.Handle(), drivePlace, FontRole::Text);
    for (const char letter : drvDrive.Letters()) {
      background->ReadDriveLabel(letter);
    }
    // Where the lists stand until a row with a folder is made current.
    if (dirDirectories.SetFolder(kStartFolder)) drvDrive.Choose(kStartFolder[0]);
    Add("BUTTON", "Change Icon", BS_PUSHBUTTON | WS_TABSTOP, kChangeIconPlace, kChangeIcon,
        FontRole::Text);
    Add("BUTTON", "Change Browser", BS_PUSHBUTTON | WS_TABSTOP, kChangeBrowserPlace, kChangeBrowser,
        FontRole::Text);
    Add("BUTTON", "Refresh", BS_PUSHBUTTON | WS_TABSTOP, kRefreshPlace, kRefresh, FontRole::Text);
    Add("BUTTON", "Show Path", BS_PUSHBUTTON | WS_TABSTOP, kShowPathPlace, kShowPath,
        FontRole::Text);
    Add("BUTTON", "Done", BS_PUSHBUTTON | WS_TABSTOP, kDonePlace, kDone, FontRole::Text);
    // Out of sight, so never a stop of Tab: the focus would vanish there.
    cmdDummy = Add("BUTTON", "", BS_PUSHBUTTON, kDummyPlace, kDummy, FontRole::Text);

    // The label lies in the frame; both are drawn by the form, which owns them.
    const TwipRect helpText{kFraHelpPlace.left + kLblHelpInFrame.left,
                            kFraHelpPlace.top + kLblHelpInFrame.top, kLblHelpInFrame.width,
                            kLblHelpInFrame.height};
    lblHelp = Add("STATIC", "", SS_CENTER | SS_NOPREFIX, helpText, kLblHelp, FontRole::Text);
    fraHelp = Add("BUTTON", "", BS_GROUPBOX, kFraHelpPlace, kFraHelp, FontRole::Title);

    // The zones come last, below everything: they catch only the gaps.
    imgDefault = Add("STATIC", "", SS_NOTIFY, kImgDefaultPlace, kImgDefault, FontRole::None);
    imgFriendlyName =
        Add("STATIC", "", SS_NOTIFY, kImgFriendlyNamePlace, kImgFriendlyName, FontRole::None);
    imgSetPath = Add("STATIC", "", SS_NOTIFY, kImgSetPathPlace, kImgSetPath, FontRole::None);
    for (HWND zone : {imgDefault, imgFriendlyName, imgSetPath}) {
      SetWindowPos(zone, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    Load();
  }

  void Load() {
    if (!FileOrFolderExists(settingsFile)) {
      if (const unsigned long error = WriteDefaultSettings()) {
        ReportWriteFailure(nullptr, settingsFile, error, kDefaultsAdvice);
      }
    }
    const DefaultAtLoading stored =
        DefaultRowAtLoading(ReadSetting(settingsFile, settings::kLeftClick, settings::kDefault));
    if (stored.rewrite) WriteSetting(settingsFile, settings::kLeftClick, settings::kDefault, "1");
    SetChecked(shared.optDefault[stored.row], true);
    for (int i = 0; i < kRows; ++i) {
      const std::string key = settings::FavouriteKey(i);
      SetText(shared.txtFriendlyName[i],
              NameForBox(ReadSetting(settingsFile, settings::kCaption, key)));
      shared.FolderPaths[i] = TrimBlanks(ReadSetting(settingsFile, settings::kPath, key));
    }
    CheckRows();
    // The default row becomes current when its folder answers as there;
    // until then the first row is.
    const PathCheck check = background->Folders().Of(shared.FolderPaths[stored.row]);
    if (check.state == CheckState::Answered && check.exists) {
      CurrentRow = stored.row;
    } else if (check.state == CheckState::Pending && stored.row != 0) {
      awaitedRow = stored.row;
    }
    MakeRowCurrent(CurrentRow);
  }

  // Folder checks and reads ------------------------------------------------------------

  // Every row's folder is checked afresh; a row without an answer yet is
  // unavailable.
  void CheckRows() {
    for (const std::string& path : shared.FolderPaths) background->CheckFolder(path);
    UpdateRowStates(shared, [this](const std::string& path) {
      const PathCheck check = background->Folders().Of(path);
      return check.state == CheckState::Answered && check.exists;
    });
  }

  // The lists go to the folder once it is read; a newer request replaces it.
  void GoTo(Going why, const std::string& path) {
    const std::string folder = CurrentFolderForm(path);
    if (folder.empty()) return;
    moving = Move{why, folder};
    background->ReadFolder(folder);
  }

  void FolderChecked(const std::string& path, bool exists) override { ShowAnswer(path, exists); }

  void DriveLabelRead(char letter, const std::string& label) override {
    drvDrive.ShowLabel(letter, label);
  }

  void FolderRead(const std::string& folder,
                  const std::optional<FolderContents>& contents) override {
    if (!moving || moving->folder != folder) return;
    const Move move = *moving;
    moving.reset();
    Arrive(move, contents);
  }

  void FolderReadLate(const std::string& folder) override {
    if (!moving || moving->folder != folder) return;
    const Move move = *moving;
    moving.reset();  // its answer, if it ever comes, changes nothing
    NotAnswering(move);
  }

  // A folder's answer shows on every row bound to it, and may finish what
  // waited for it.
  void ShowAnswer(const std::string& path, bool exists) {
    for (int i = 0; i < kRows; ++i) {
      if (shared.FolderPaths[i] == path) ShowRowAvailable(shared, i, exists);
    }
    if (awaitedRow && shared.FolderPaths[*awaitedRow] == path) {
      const int row = *awaitedRow;
      awaitedRow.reset();
      if (exists) {
        CurrentRow = row;
        MakeRowCurrent(row);
      }
    }
    if (setPath && setPath->folder == path) {
      const PathToSet pressed = *setPath;
      setPath.reset();
      ConfirmPath(pressed, exists);
    }
  }

  void Arrive(const Move& move, const std::optional<FolderContents>& contents) {
    if (!contents) {
      if (move.why == Going::Drive) {
        ReportFolderMissing();
        drvDrive.Choose(DriveOf(dirDirectories.Current()));
      }
      return;
    }
    if (move.why == Going::Refresh) {
      if (move.folder == dirDirectories.Current()) dirDirectories.Reread(contents->folders);
      return;
    }
    dirDirectories.Show(move.folder, contents->folders);
    drvDrive.Choose(DriveOf(move.folder));
    if (move.why == Going::Opened) dirDirectories.Opened();
  }

  // Named in a message, and the lists stay where they were, still usable.
  void NotAnswering(const Move& move) {
    if (move.why == Going::Row || move.why == Going::Refresh) return;
    const bool drive = move.folder.size() == 3;
    ShowMessage(window,
                std::string(drive ? "The drive " : "The folder ") + move.folder +
                    " does not answer. It may be on a network that cannot be reached; try "
                    "again later.",
                kFolderMissingTitle, MB_OK | MB_ICONERROR);
    drvDrive.Choose(DriveOf(dirDirectories.Current()));
  }

  void MakeRowCurrent(int row) {
    for (int i = 0; i < kRows; ++i) {
      layout.SetFont(shared.txtFriendlyName[i], i == row ? FontRole::Bold : FontRole::Text);
    }
    const std::string& folder = shared.FolderPaths[row];
    // Read away from the window: a folder that cannot be read leaves the lists.
    if (DriveOf(folder) != 0) GoTo(Going::Row, folder);
  }

  void OnCommand(int id, int notification) override {
    if (id >= kOptDefault && id < kOptDefault + kRows && notification == BN_CLICKED) {
      ChooseDefault(id - kOptDefault);
    } else if (id >= kTxtFriendlyName && id < kTxtFriendlyName + kRows) {
      if (notification == EN_SETFOCUS) MakeRowCurrent(id - kTxtFriendlyName);
      if (notification == EN_KILLFOCUS) LeaveNameBox(id - kTxtFriendlyName);
    } else if (id >= kCmdSetPath && id < kCmdSetPath + kRows && notification == BN_CLICKED) {
      SetPath(id - kCmdSetPath);
    } else if (id == kImgSetPath && notification == STN_CLICKED) {
      ShowHelp(HelpPlace::SetPath);
    } else if (id == kDrive && notification == CBN_SELCHANGE) {
      ChangeDrive();
    } else if (notification == BN_CLICKED) {
      switch (id) {
        case kHelp:
          ToggleHelp();
          break;
        case kRefresh:
          Refresh();
          break;
        case kChangeIcon:
          WhileHidden([this] {
            if (ChooseIconWindow(window)) shared.ConfigChanged = true;
          });
          break;
        case kChangeBrowser:
          WhileHidden([this] { ChangeBrowserWindow(window); });
          break;
        case kShowPath:
          ShowPaths();
          break;
        case kDone:
          Done();
          break;
      }
    }
  }

  // The rows as they stand go to the show-path window; its removals come back.
  void ShowPaths() {
    ShowPathRows rows;
    for (int i = 0; i < kRows; ++i) {
      rows[i] = {WindowText(shared.txtFriendlyName[i]), shared.FolderPaths[i],
                 IsChecked(shared.optDefault[i]), IsWindowEnabled(shared.optDefault[i]) != FALSE};
    }
    for (const int row : ShowPathWindow(window, rows)) {
      shared.FolderPaths[row].clear();
      ShowRowAvailable(shared, row, false);
      shared.ConfigChanged = true;
    }
  }

  // A chooser takes the configuration window's place until it closes.
  template <class Chooser>
  void WhileHidden(Chooser run) {
    ShowWindow(window, SW_HIDE);
    run();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
  }

  void ChooseDefault(int row) {
    shared.ConfigChanged = true;
    MakeRowCurrent(row);
    WriteSetting(settingsFile, settings::kLeftClick, settings::kDefault, std::to_string(row + 1));
  }

  void LeaveNameBox(int row) {
    layout.SetFont(shared.txtFriendlyName[row], FontRole::Text);
    SelectText(shared.txtFriendlyName[row], 1, 1);
  }

  // Any key counts as a change, also one that changes no text.
  static LRESULT CALLBACK NameBoxKeys(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR form) {
    if (message == WM_KEYDOWN) reinterpret_cast<ConfigForm*>(form)->shared.ConfigChanged = true;
    return DefSubclassProc(box, message, wParam, lParam);
  }

  void ReportFolderMissing() {
    ShowMessage(window, kFolderMissingText, kFolderMissingTitle, MB_OK | MB_ICONERROR);
  }

  void ChangeDrive() {
    const char chosen = drvDrive.Chosen();
    if (chosen == 0) return;
    if (chosen == DriveOf(dirDirectories.Current())) {
      moving.reset();  // back to the drive shown: an earlier choice is off
      return;
    }
    GoTo(Going::Drive, std::string(1, chosen) + ":\\");
  }

  // The list's folder is checked away from the window first.
  void SetPath(int row) {
    const std::string folder = dirDirectories.Current();
    setPath = PathToSet{row, folder};
    background->CheckFolder(folder);
    const PathCheck check = background->Folders().Of(folder);
    if (check.state == CheckState::Answered) ShowAnswer(folder, check.exists);
  }

  void ConfirmPath(const PathToSet& pressed, bool exists) {
    const int row = pressed.row;
    const std::string& folder = pressed.folder;
    if (!exists) {
      ReportFolderMissing();
      return;
    }
    const std::string question = SetPathQuestion(WindowText(shared.txtFriendlyName[row]), folder);
    if (ShowMessage(window, question, "Confirm path...", MB_YESNO | MB_DEFBUTTON2) != IDYES) {
      return;
    }
    shared.FolderPaths[row] = SystemUpperCase(folder);
    CheckRows();
    shared.ConfigChanged = true;
  }

  void Refresh() {
    CheckRows();
    if (!dirDirectories.Current().empty()) GoTo(Going::Refresh, dirDirectories.Current());
  }

  void Done() {
    RowTexts names;
    for (int i = 0; i < kRows; ++i) names[i] = WindowText(shared.txtFriendlyName[i]);
    for (const DoneStep& step : DoneSteps(shared.ConfigChanged, names, shared.FolderPaths)) {
      const std::string file =
          step.kind == DoneStep::Signal ? SideFile(step.name.c_str()) : settingsFile;
      const unsigned long error = step.kind == DoneStep::Signal
                                      ? CreateSignal(file)
                                      : WriteSetting(file, step.name, step.key, step.value);
      if (error != 0) {
        ReportWriteFailure(window, file, error, kSaveAdvice);
        return;
      }
    }
    CloseForm(window);
  }

  void ToggleHelp() {
    HelpShown = !HelpShown;
    layout.SetHeight(HelpShown ? kHeightHelpShown : kHeightHelpHidden);
    SetFocus(cmdDummy);
  }

  HelpPlace PlaceOf(HWND control) const {
    if (control == window || control == fraHelp || control == lblHelp) {
      return HelpPlace::Background;
    }
    if (control == imgFriendlyName || IsRowControl(shared.txtFriendlyName, control)) {
      return HelpPlace::FriendlyName;
    }
    if (control == imgDefault || IsRowControl(shared.optDefault, control)) {
      return HelpPlace::Default;
    }
    if (IsRowControl(cmdSetPath, control)) return HelpPlace::SetPath;
    const HWND folders = dirDirectories.Handle();
    if (control == folders || IsChild(folders, control)) return HelpPlace::Folders;
    switch (GetDlgCtrlID(control)) {
      case kChangeIcon:
        return HelpPlace::ChangeIcon;
      case kChangeBrowser:
        return HelpPlace::ChangeBrowser;
      case kRefresh:
        return HelpPlace::Refresh;
      case kShowPath:
        return HelpPlace::ShowPath;
      case kDone:
        return HelpPlace::Done;
    }
    return HelpPlace::Unlisted;
  }

  static bool IsRowControl(const std::array<HWND, kRows>& row, HWND control) {
    for (HWND each : row) {
      if (each == control) return true;
    }
    return false;
  }

  // Every pointer move over the window and its controls passes here first.
  bool OnSetCursor(HWND under, UINT hitTest, UINT mouseMessage) {
    if (under == window && hitTest != HTCLIENT) return false;
    HWND control = under;
    if (under == window) {
      // A disabled control hands its pointer moves to the form; find it.
      POINT point;
      GetCursorPos(&point);
      ScreenToClient(window, &point);
      control = ChildWindowFromPointEx(window, point, CWP_SKIPINVISIBLE);
      if (control == nullptr) control = window;
    }
    const HelpPlace place = PlaceOf(control);
    if (mouseMessage == WM_MOUSEMOVE) ShowHelp(place);
    if (HelpShown && place == HelpPlace::Background) {
      SetCursor(LoadCursor(nullptr, IDC_HELP));
      return true;
    }
    return false;
  }

  void ShowHelp(HelpPlace place) {
    const HelpTopic* topic = HelpFor(place);
    if (topic == nullptr || helpTitle == topic->title) return;
    helpTitle = topic->title;
    SetText(fraHelp, topic->title);
    SetText(lblHelp, topic->text);
  }

  LRESULT OnNameBoxColour(HDC dc, HWND box) {
    int colour = COLOR_WINDOW;
    for (int i = 0; i < kRows; ++i) {
      if (box == shared.txtFriendlyName[i] && !IsWindowEnabled(shared.optDefault[i])) {
        colour = COLOR_BTNFACE;
      }
    }
    SetBkColor(dc, GetSysColor(colour));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(colour));
  }
};

// A configuration window already open for this program folder, brought to
// the front with whatever it shows on top of itself.
bool BringOpenWindowForward() {
  const std::string ownFolder = ProgramFolder();
  HWND other = nullptr;
  while ((other = FindWindowExW(nullptr, other, Wide(kWindowClass).c_str(), nullptr)) != nullptr) {
    if (!SamePath(FolderOf(ProgramPathOf(other)), ownFolder)) continue;
    const HWND front = GetLastActivePopup(other);
    if (IsIconic(other)) ShowWindow(other, SW_RESTORE);
    SetForegroundWindow(front != nullptr ? front : other);
    return true;
  }
  return false;
}
}  // namespace

int RunConfiguration() {
  if (BringOpenWindowForward()) return 0;
  ConfigForm form;
  return RunForm(form,
                 {kWindowClass, kCaption, kStyle, 0, kWidth, kHeightHelpHidden, false, nullptr})
             ? 0
             : 1;
}
