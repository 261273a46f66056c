#include "frmChangeBrowser.h"

#include <string>

#include "Controls.h"
#include "Environment.h"
#include "FatalError.h"
#include "FileChecks.h"
#include "FileNames.h"
#include "FormWindow.h"
#include "InputBox.h"
#include "ProgramFolder.h"
#include "SignalFiles.h"
#include "TextRules.h"

namespace {
constexpr char kClassName[] = "frmChangeBrowser";
constexpr char kCaption[] = "Change default browser";
// Fixed single border, close box, no minimize or maximize. Owned by a hidden
// configuration window it still needs its own taskbar button.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_APPWINDOW;
constexpr int kWidth = 4740;
constexpr int kHeight = 3435;

// The end-to-end tests use these numbers.
enum ControlId {
  kLblChangerBrowser = 101,
  kLblCurrentPath,
  kLblCurrentlyUsing,
  kCmdUseExplorer,
  kCmdChange,
  kCmdExit,
  kFraSeparater,
  kLblLongFileNames,
  kChkLongFileNames,
};

constexpr TwipRect kChangerBrowserPlace{300, 135, 4140, 585};
constexpr TwipRect kCurrentPathPlace{150, 855, 3840, 195};
constexpr TwipRect kCurrentlyUsingPlace{150, 1110, 4440, 315};
constexpr TwipRect kUseExplorerPlace{143, 1605, 1455, 345};
constexpr TwipRect kChangePlace{1643, 1605, 1455, 345};
constexpr TwipRect kExitPlace{3143, 1605, 1455, 345};
constexpr TwipRect kSeparaterPlace{150, 2115, 4440, 34};
constexpr TwipRect kLongFileNamesPlace{300, 2265, 4140, 630};
constexpr TwipRect kChkLongFileNamesPlace{255, 2955, 4230, 285};
// Where the input box opens, from the window's top-left corner.
constexpr int kInputBoxOffset = 500;

constexpr char kChangerBrowserText[] =
    "Vantrel by Kelm uses Explorer.exe as the preferred default browser. To alter this, click "
    "CHANGE and enter the full path to the replacement browser in the input box.";
constexpr char kLongFileNamesText[] =
    "Some browsers may only work if long folder paths are inside quotes but others never allow "
    "them. If path errors occur then try again with or without quotes.";
constexpr char kPrompt[] = "Enter the full path of the browser to be used.";
constexpr char kInputTitle[] = "Select alternate browser";
constexpr char kRefusal[] = "Incorrect path. Check spelling and try again.";
constexpr char kRefusalTitle[] = "Path error";
constexpr char kUseExplorerQuestion[] = "Do you want to set Explorer.exe as the default browser.";
constexpr char kUseExplorerTitle[] = "Confirm change";
constexpr char kWriteAdvice[] = "The browser in force stays as it was.";
constexpr char kQuotesAdvice[] = "The quotes setting stays as it was.";

// Names of fewer than 8 characters are never looked up.
bool BrowserFileExists(const std::string& path) { return path.size() >= 8 && FileExists(path); }

bool NamesProgram(const std::string& path) {
  return path.size() >= 4 && LowerCase(path.substr(path.size() - 4)) == ".exe";
}

bool Delete(const std::string& path) { return DeleteFileW(LongPath(path).c_str()) != FALSE; }

struct ChangeBrowserForm : FormWindow {
  HWND lblCurrentlyUsing = nullptr;
  HWND chkLongFileNames = nullptr;
  std::string CurrentBrowser;
  std::string EnteredPath;
  std::string OfferedPath;
  const std::string ExplorerPath = LowerCase(EnvironmentValue("windir") + "\\Explorer.exe");
  const std::string browserFile = SideFile(files::kBrowser);
  const std::string quotesFile = SideFile(files::kQuotes);

  // By the rule the tray program reads "Quotes" by.
  bool QuotesFileExists() const { return FileExists(quotesFile); }

  void OnCommand(int id, int notification) override {
    if (notification == BN_CLICKED) OnClick(id);
  }

  HWND FocusFallback() override { return GetDlgItem(window, kCmdChange); }

  HWND Add(const char* windowClass, const char* text, DWORD style, const TwipRect& place, int id) {
    return layout.Add(windowClass, text, style, place, id, FontRole::Text);
  }

  void OnCreate() override {
    Add("STATIC", kChangerBrowserText, SS_CENTER, kChangerBrowserPlace, kLblChangerBrowser);
    Add("STATIC", "Current default browser path:", 0, kCurrentPathPlace, kLblCurrentPath);
    // A long path keeps its end in view.
    lblCurrentlyUsing = Add("STATIC", "", SS_NOPREFIX | SS_PATHELLIPSIS | WS_BORDER,
                            kCurrentlyUsingPlace, kLblCurrentlyUsing);
    Add("BUTTON", "&Use Explorer.exe", BS_PUSHBUTTON | WS_TABSTOP, kUseExplorerPlace,
        kCmdUseExplorer);
    Add("BUTTON", "C&hange", BS_PUSHBUTTON | WS_TABSTOP, kChangePlace, kCmdChange);
    Add("BUTTON", "D&one", BS_PUSHBUTTON | WS_TABSTOP, kExitPlace, kCmdExit);
    Add("STATIC", "", SS_ETCHEDHORZ, kSeparaterPlace, kFraSeparater);
    Add("STATIC", kLongFileNamesText, SS_CENTER, kLongFileNamesPlace, kLblLongFileNames);
    chkLongFileNames = Add("BUTTON", "Browser requires long folder name paths to be in quotes",
                           BS_AUTOCHECKBOX | WS_TABSTOP, kChkLongFileNamesPlace, kChkLongFileNames);
    Load();
  }

  void OnClick(int id) {
    switch (id) {
      case kCmdChange:
        Change();
        break;
      case kCmdUseExplorer:
        UseExplorer();
        break;
      case kChkLongFileNames:
        QuotesReaction();
        break;
      case kCmdExit:
      case IDCANCEL:  // Escape
        CloseForm(window);
        break;
    }
  }

  void ShowBrowser(const std::string& path) { SetText(lblCurrentlyUsing, path); }

  // Every change of the box's state, by the user or by a step, has its reaction.
  void SetQuotesBox(bool checked) {
    if (IsChecked(chkLongFileNames) == checked) return;
    SetChecked(chkLongFileNames, checked);
    QuotesReaction();
  }

  // A file that cannot follow the box puts the box back as it was.
  void QuotesReaction() {
    const bool checked = IsChecked(chkLongFileNames);
    unsigned long error = 0;
    if (checked) {
      error = CreateSignal(quotesFile);
    } else if (QuotesFileExists() && !Delete(quotesFile)) {
      error = GetLastError();
    }
    if (error == 0) return;
    SetChecked(chkLongFileNames, !checked);
    ReportWriteFailure(window, quotesFile, error, kQuotesAdvice);
  }

  void Load() {
    if (!LoadBrowserFile()) {
      ShowBrowser(ExplorerPath);
      SetEnabled(chkLongFileNames, false);
    }
    CurrentBrowser = OfferedPath = WindowText(lblCurrentlyUsing);
  }

  // False when the file could not be read or a deletion failed.
  bool LoadBrowserFile() {
    const std::optional<std::string> line = ReadSignalLine(browserFile);
    if (!line) return false;
    const std::string browser = TrimBlanks(*line);
    if (BrowserFileExists(browser)) {
      ShowBrowser(LowerCase(browser));
      // The box shows the file as it is; nothing to write.
      SetChecked(chkLongFileNames, QuotesFileExists());
      SetEnabled(chkLongFileNames, true);
      return true;
    }
    // A program that is gone: the file manager again, and no quotes.
    ShowBrowser(ExplorerPath);
    if (!Delete(browserFile)) return false;
    if (QuotesFileExists() && !Delete(quotesFile)) return false;
    SetEnabled(chkLongFileNames, false);
    SetQuotesBox(false);
    return true;
  }

  POINT InputBoxCorner() const {
    RECT r;
    GetWindowRect(window, &r);
    const int offset = layout.Pixels(kInputBoxOffset);
    return POINT{r.left + offset, r.top + offset};
  }

  void Change() {
    for (;;) {
      EnteredPath = InputBox(window, kPrompt, kInputTitle, OfferedPath, InputBoxCorner());
      if (EnteredPath.empty()) {
        OfferedPath = CurrentBrowser;
        return;
      }
      if (BrowserFileExists(EnteredPath) && NamesProgram(EnteredPath)) break;
      ShowMessage(window, kRefusal, kRefusalTitle, MB_OK | MB_ICONERROR);
      OfferedPath = EnteredPath;
    }
    OfferedPath = EnteredPath;
    if (const unsigned long error = WriteSignalLine(browserFile, EnteredPath)) {
      ReportWriteFailure(window, browserFile, error, kWriteAdvice);
      return;
    }
    SetEnabled(chkLongFileNames, true);
    ShowBrowser(EnteredPath);
    CurrentBrowser = EnteredPath;
    if (LowerCase(EnteredPath) == ExplorerPath) {
      // The file manager after all.
      Delete(browserFile);
      SetEnabled(chkLongFileNames, false);
      SetQuotesBox(false);
    }
  }

  void UseExplorer() {
    if (ShowMessage(window, kUseExplorerQuestion, kUseExplorerTitle, MB_YESNO | MB_DEFBUTTON2) !=
        IDYES) {
      return;
    }
    ShowBrowser(ExplorerPath);
    OfferedPath = CurrentBrowser = ExplorerPath;
    SetEnabled(chkLongFileNames, false);
    SetQuotesBox(false);
    // A browser file already gone ends the steps here.
    if (!Delete(browserFile)) return;
    Delete(quotesFile);
  }
};
}  // namespace

void ChangeBrowserWindow(HWND owner) {
  ChangeBrowserForm form;
  // The frame's height would cut the check box off; the window grows to show
  // it with the margin above the top label.
  RunForm(form,
          {kClassName,
           kCaption,
           kStyle,
           kExStyle,
           kWidth,
           kHeight,
           false,
           owner,
           Placement::Centred,
           {},
           kChkLongFileNamesPlace.top + kChkLongFileNamesPlace.height + kChangerBrowserPlace.top});
}
