#include "frmBringItUp.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Environment.h"
#include "FileChecks.h"
#include "FileNames.h"
#include "FolderChecks.h"
#include "FolderMenu.h"
#include "FolderWrite.h"
#include "Forms.h"
#include "Launcher.h"
#include "Lookups.h"
#include "ProgramFolder.h"
#include "Settings.h"
#include "SignalFiles.h"
#include "StartProgram.h"
#include "TextRules.h"
#include "TrayCommands.h"
#include "TrayRules.h"
#include "TrayWindow.h"
#include "Wide.h"

namespace {

constexpr UINT_PTR kTmrConfig = 1;
constexpr UINT_PTR kTmrShowMenu = 2;
constexpr UINT_PTR kTmrEndMe = 3;
constexpr UINT_PTR kTmrStartRequest = 4;
constexpr UINT_PTR kTmrChecks = 5;
constexpr UINT_PTR kTmrReload = 6;
// How often deadlines and stuck workers are looked at while checks wait.
constexpr UINT kChecksTickMs = 100;
constexpr UINT kAnswerMessage = WM_APP + 1;
// Mouse messages kept while a reload or the browser's check waits; more are
// dropped.
constexpr std::size_t kMaxKeptClicks = 16;
// Making the companion's process competes with the taskbar drawing the new
// icon, so the "Start" request waits until the icon is on screen.
constexpr UINT kStartRequestDelayMs = 50;
constexpr UINT kCallbackMessage = WM_MOUSEMOVE;
constexpr UINT kIconId = 1;
constexpr wchar_t kTip[] = L"Vantrel by Kelm";

// How long a wait of n seconds started now lasts, in milliseconds.
DWORD WaitMilliseconds(int n) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  const double secondsOfDay =
      now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
  return static_cast<DWORD>(WaitLength(secondsOfDay, n) * 1000.0 + 0.5);
}

// Blocks the thread, handling no event, on the monotonic clock so that a
// wait across midnight still ends in time.
void WaitSeconds(int n) {
  const ULONGLONG end = GetTickCount64() + WaitMilliseconds(n);
  for (ULONGLONG tick = GetTickCount64(); tick < end; tick = GetTickCount64()) {
    Sleep(static_cast<DWORD>(end - tick));
  }
}

void ShowCritical(const std::string& text, const std::string& title) {
  ShowMessage(nullptr, text, title, MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
}

void ShowFileMissing(const std::string& name) {
  ShowCritical(name + " is missing from the program folder. Cannot continue.", "File missing");
}

// A start that failed where no message of its own is given.
void ShowNotStarted(const std::string& program) {
  ShowCritical("Could not start " + program + ".", "Unsuccessful");
}

// The picture at the small-icon size of the display scale, from the frame
// drawn for that size.
HICON LoadTrayPicture(int picture, int dpi) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(picture),
                                       IMAGE_ICON, MetricForDpi(SM_CXSMICON, dpi),
                                       MetricForDpi(SM_CYSMICON, dpi), LR_DEFAULTCOLOR));
}

void AppendItems(HMENU menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    const std::wstring caption = Wide(item.caption);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    if (item.kind == MenuItem::Separator) {
      info.fMask = MIIM_FTYPE;
      info.fType = MFT_SEPARATOR;
    } else {
      info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
      info.dwTypeData = const_cast<wchar_t*>(caption.c_str());
      info.wID = item.command;
      info.fState = (item.checked ? MFS_CHECKED : 0) | (item.enabled ? 0 : MFS_DISABLED);
      if (item.kind == MenuItem::Submenu) {
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = CreatePopupMenu();
        AppendItems(info.hSubMenu, item.children);
      }
    }
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
  }
}

// Something the window does once the folder checks it needs are answered.
struct Waiting {
  enum Kind { LeftClick, Favourite, Drive, Reload, Menu, Click } kind;
  int entry = -1;             // the favourite, for a left click or a menu choice
  std::string path;           // the folder waited for; a reload and a menu wait for all eight
  bool entryEnabled = false;  // a left click: the entry as the click found it
  unsigned mouseMessage = 0;  // a click waiting for the browser's check
};

struct BringItUp {
  HWND window = nullptr;
  std::string programFolder = ProgramFolder();
  std::string settingsFile = SideFile(files::kSettings);
  UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  UINT closeProgram = RegisterWindowMessageW(Wide(kCloseProgramMessage).c_str());
  FolderMenuState menu;
  LauncherOutcome launcher;
  NOTIFYICONDATAW record{};
  UniqueIcon trayPicture;
  int shownPicture = kFirstTrayPicture;
  int iconDpi = 96;  // the scale the picture was loaded for
  bool closing = false;
  FolderChecks checks{kFolderCheckDeadlineMs};
  // The browser's program by the file rule: a folder is no program.
  FolderChecks programChecks{kFolderCheckDeadlineMs};
  std::unique_ptr<Lookups> lookups;
  std::vector<Waiting> waiting;
  // The favourites are first checked when the pointer first comes to the
  // icon: under Wine the first worker thread keeps its memory for the life
  // of the process, which an idle program that is never used should not pay.
  bool favouritesChecked = false;
  std::string browserAsked;  // the program Browser.txt named at the last ask
  // From finding "Amended" until the reloaded menu's checks are answered;
  // the message that found it and those that came meanwhile act afterwards.
  bool reloading = false;
  unsigned reloadFinder = 0;
  std::vector<unsigned> afterReload;

  bool Create() {
    const int dpi = ScreenDpi();
    const RECT place = TwipsToRect({-30000, -30000, 4680, 3990}, dpi);
    CreateWindowExW(WS_EX_TOOLWINDOW, Wide(kTrayWindowClass).c_str(), kTip, WS_POPUP | WS_DLGFRAME,
                    place.left, place.top, place.right - place.left, place.bottom - place.top,
                    nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (window != nullptr) lookups = std::make_unique<Lookups>(window, kAnswerMessage);
    if (window != nullptr) iconDpi = WindowDpi(window);
    return window != nullptr;
  }

  // The start-up sequence; false when the program must end at once.
  bool Start() {
    const bool firstStart = !FileExists(settingsFile);
    if (firstStart && !FolderCanHoldSettings()) return false;
    ResolveLauncherCommands();
    // Nothing waits for the "Start" request's outcome, so it follows the
    // icon; only a first start sends it ahead of "/MakeIni", as the icon
    // waits anyway.
    if (firstStart) {
      SendShortcutRequest("Start");
      if (!EnsureSettingsFile()) return false;
    }
    DeleteSignal(SideFile(files::kNewIcon));
    DeleteSignal(SideFile(files::kAmended));
    DeleteSignal(SideFile(files::kKillTimer));
    // The icon first: the favourites' checks may take long and run apart.
    AddTrayIcon();
    LoadFolderMenu(false);
    if (!firstStart) SetTimer(window, kTmrStartRequest, kStartRequestDelayMs, nullptr);
    return true;
  }

  // Asked before the companion is started for the Startup shortcut or the
  // settings: in a folder it cannot write, it could do neither, and the
  // program would run with a menu that can never be set up. Settings that
  // exist are used as they are, even read-only ones.
  bool FolderCanHoldSettings() {
    const auto problem = FolderWriteProblem(programFolder, "Vantrel.exe");
    if (problem) ShowCritical(*problem, "Vantrel by Kelm");
    return !problem;
  }

  bool EnsureSettingsFile() {
    if (!StartProgram(CompanionRequest(programFolder, "/MakeIni"), SW_SHOWNORMAL)) {
      ShowFileMissing("Caddel.exe");
      return false;
    }
    WaitSeconds(1);
    return true;
  }

  void SendShortcutRequest(const char* word) {
    StartProgram(ShortcutRequest(programFolder, word, ProgramPath()), SW_SHOWMINIMIZED);
  }

  void StartCompanion(const ProgramCommand& command) {
    if (!StartProgram(command, SW_SHOWNORMAL)) ShowFileMissing("Caddel.exe");
  }

  LauncherFacts ReadLauncherFacts() const {
    LauncherFacts facts;
    facts.windir = EnvironmentValue("windir");
    facts.browserFileExists = FileExists(SideFile(files::kBrowser));
    if (facts.browserFileExists) facts.browserLine = ReadSignalLine(SideFile(files::kBrowser));
    facts.quotesExists = FileExists(SideFile(files::kQuotes));
    return facts;
  }

  // The browser's program may lie on a share too: its presence comes from a
  // check like a favourite's, asked afresh for every click.
  void AskBrowser() {
    const LauncherFacts facts = ReadLauncherFacts();
    browserAsked = facts.browserFileExists ? TrimBlanks(facts.browserLine.value_or("")) : "";
    if (browserAsked.empty()) return;
    if (programChecks.Ask(browserAsked, GetTickCount64())) {
      lookups->Start(std::make_unique<ProgramExistsJob>(browserAsked));
    }
    WatchChecks();
  }

  bool BrowserPending() const {
    return !browserAsked.empty() && programChecks.Of(browserAsked).state == CheckState::Pending;
  }

  // A real answer only: "cannot be examined" must not forget the user's choice.
  std::optional<bool> ProgramAnswer(const std::string& path) const {
    const PathCheck check = programChecks.Of(path);
    if (check.state != CheckState::Answered || check.lookupUnderWay) return std::nullopt;
    return check.exists;
  }

  void ResolveLauncherCommands() {
    launcher = ResolveLauncher(ReadLauncherFacts(),
                               [this](const std::string& path) { return ProgramAnswer(path); });
    if (launcher.deleteBrowser) DeleteSignal(SideFile(files::kBrowser));
    if (launcher.deleteQuotes) DeleteSignal(SideFile(files::kQuotes));
    menu.modeEntriesShown = launcher.modeEntriesShown;
  }

  // Entries whose checks have not answered are disabled until they do.
  void LoadFolderMenu(bool check = true) {
    FolderSettings values;
    for (int i = 0; i < kFavourites; ++i) {
      const std::string key = settings::FavouriteKey(i);
      values.captions[i] = ReadSetting(settingsFile, settings::kCaption, key);
      values.paths[i] = ReadSetting(settingsFile, settings::kPath, key);
      if (check) AskFolder(TrimBlanks(values.paths[i]));
    }
    values.explorerMode = ReadSetting(settingsFile, settings::kMode, settings::kExplorerMode);
    values.leftClickDefault = ReadSetting(settingsFile, settings::kLeftClick, settings::kDefault);
    ::LoadFolderMenu(menu, values, KnownAnswer());
    favouritesChecked = check;
  }

  void CheckFavouritesOnce() {
    if (favouritesChecked) return;
    favouritesChecked = true;
    for (const FavouriteEntry& entry : menu.entries) AskFolder(entry.path);
  }

  // Folder checks --------------------------------------------------------------------

  FolderTest KnownAnswer() const {
    return [this](const std::string& path) -> std::optional<bool> {
      const PathCheck check = checks.Of(path);
      if (check.state != CheckState::Answered) return std::nullopt;
      return check.exists;
    };
  }

  // A fresh answer for the folder is wanted: a look-up starts unless one is
  // under way; an answer known at once goes to the entries.
  void AskFolder(const std::string& path) {
    if (checks.Ask(path, GetTickCount64())) {
      lookups->Start(std::make_unique<FolderExistsJob>(path));
    } else if (checks.Of(path).state == CheckState::Answered) {
      ApplyFolderAnswer(menu, path, checks.Of(path).exists);
    }
    WatchChecks();
  }

  void WatchChecks() {
    if (checks.AnyPending() || programChecks.AnyPending() || !waiting.empty()) {
      SetTimer(window, kTmrChecks, kChecksTickMs, nullptr);
    }
  }

  void OnAnswer(LPARAM lParam) {
    const std::unique_ptr<LookupJob> job = Lookups::Done(lParam);
    if (const auto* program = dynamic_cast<const ProgramExistsJob*>(job.get())) {
      programChecks.Answer(program->path, program->exists);
    } else if (const auto* check = dynamic_cast<const FolderExistsJob*>(job.get())) {
      checks.Answer(check->path, check->exists);
      ApplyFolderAnswer(menu, check->path, check->exists);
    }
    FinishSettled();
  }

  void OnChecksTimer() {
    for (const std::string& path : checks.Expire(GetTickCount64())) {
      ApplyFolderAnswer(menu, path, false);
    }
    programChecks.Expire(GetTickCount64());
    lookups->Nudge();
    FinishSettled();
  }

  bool AnyFavouritePending() const {
    return std::any_of(menu.entries.begin(), menu.entries.end(), [this](const FavouriteEntry& e) {
      return checks.Of(e.path).state == CheckState::Pending;
    });
  }

  bool Settled(const Waiting& w) const {
    if (w.kind == Waiting::Click) return !BrowserPending();
    if (w.kind == Waiting::Reload) return !AnyFavouritePending() && !BrowserPending();
    if (w.kind == Waiting::Menu) return !AnyFavouritePending();
    return checks.Of(w.path).state != CheckState::Pending;
  }

  // Each one is taken off the list before it acts, as acting may show a
  // message box, whose loop brings more answers here.
  void FinishSettled() {
    for (;;) {
      const auto next = std::find_if(waiting.begin(), waiting.end(),
                                     [this](const Waiting& w) { return Settled(w); });
      if (next == waiting.end()) break;
      const Waiting w = *next;
      waiting.erase(next);
      Finish(w);
    }
    if (!checks.AnyPending() && !programChecks.AnyPending() && waiting.empty()) {
      KillTimer(window, kTmrChecks);
    }
  }

  void Finish(const Waiting& w) {
    const PathCheck check = checks.Of(w.path);
    switch (w.kind) {
      case Waiting::LeftClick:
        DecideLeftClick(w, true);
        break;
      case Waiting::Favourite:
        if (check.exists) {
          OpenFolder(SystemUpperCase(w.path));
        } else if (menu.entries[w.entry].path == w.path) {
          ReportMissingFolder(w.entry);
        } else {
          ShowCritical("The folder does not exist", "Folder error");
        }
        break;
      case Waiting::Drive:
        if (!check.exists || !LaunchByMode(w.path)) {
          ShowCritical("Failed to open " + w.path + " drive.", "Unsuccessful");
        }
        break;
      case Waiting::Reload:
        FinishReload();
        break;
      case Waiting::Menu:
        ArmMenu();
        break;
      case Waiting::Click:
        ResolveLauncherCommands();
        Act(w.mouseMessage);
        break;
    }
  }

  void AddTrayIcon() {
    record.cbSize = NOTIFYICONDATAW_V1_SIZE;
    record.hWnd = window;
    record.uID = kIconId;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = kCallbackMessage;
    // The tip, its NUL, then blanks to the end of the field.
    std::fill(std::begin(record.szTip), std::end(record.szTip), ' ');
    lstrcpynW(record.szTip, kTip, static_cast<int>(std::size(record.szTip)));
    const long long n = RoundHalfEven(
        ReadAsNumber(ReadSetting(settingsFile, settings::kTrayIcon, settings::kDefault)));
    shownPicture = TrayPictureFor(n);
    trayPicture.reset(LoadTrayPicture(shownPicture, iconDpi));
    if (!trayPicture) {
      shownPicture = kFirstTrayPicture;
      trayPicture.reset(LoadTrayPicture(shownPicture, iconDpi));
    }
    record.hIcon = trayPicture.get();
    Shell_NotifyIconW(NIM_ADD, &record);
  }

  void ChangeTrayIcon(int chosen) {
    UniqueIcon changed(LoadTrayPicture(chosen, iconDpi));
    if (!changed) return;
    record.hIcon = changed.get();
    Shell_NotifyIconW(NIM_MODIFY, &record);
    trayPicture = std::move(changed);
    shownPicture = chosen;
  }

  void ShowAtScale(int dpi) {
    if (dpi == iconDpi) return;
    iconDpi = dpi;
    if (record.cbSize != 0) ChangeTrayIcon(shownPicture);
  }

  void OnConfigTimer() {
    const std::string newIcon = SideFile(files::kNewIcon);
    if (FileExists(newIcon)) {
      if (const auto line = ReadSignalLine(newIcon)) {
        if (const auto picture = PictureFromNewIconLine(*line)) ChangeTrayIcon(*picture);
      }
      DeleteSignal(newIcon);
    }
    const std::string killTimer = SideFile(files::kKillTimer);
    if (FileExists(killTimer)) {
      KillTimer(window, kTmrConfig);
      DeleteSignal(killTimer);
    }
  }

  // The one-second wait for the companion's writes and the reloaded menu's
  // checks run on timers, the window answering; the mouse message acts after.
  void OnCallback(unsigned mouseMessage) {
    const bool acts = DecideCallback(mouseMessage) != CallbackAction::Nothing;
    if (acts || !favouritesChecked) AskBrowser();
    CheckFavouritesOnce();
    if (reloading) {
      // Every press, and a pointer move between them, which may find a newer
      // "Amended" afterwards.
      const bool moveQueued =
          !afterReload.empty() && DecideCallback(afterReload.back()) == CallbackAction::Nothing;
      if ((acts || !moveQueued) && afterReload.size() < kMaxKeptClicks) {
        afterReload.push_back(mouseMessage);
      }
      return;
    }
    if (FileExists(SideFile(files::kAmended))) {
      reloading = true;
      reloadFinder = mouseMessage;
      afterReload.clear();
      SetTimer(window, kTmrReload, WaitMilliseconds(1), nullptr);
      return;
    }
    ResolveLauncherCommands();
    if (acts && BrowserPending()) {
      const auto clicks = std::count_if(waiting.begin(), waiting.end(),
                                        [](const Waiting& w) { return w.kind == Waiting::Click; });
      if (static_cast<std::size_t>(clicks) < kMaxKeptClicks) {
        waiting.push_back({Waiting::Click, -1, "", false, mouseMessage});
        WatchChecks();
      }
      return;
    }
    Act(mouseMessage);
  }

  void OnReloadTimer() {
    KillTimer(window, kTmrReload);
    UncheckAllFolders(menu);
    LoadFolderMenu();
    DeleteSignal(SideFile(files::kAmended));
    waiting.push_back({Waiting::Reload});
    WatchChecks();
    FinishSettled();
  }

  // The message that found "Amended" goes on; those that came meanwhile run
  // every step, and a newer "Amended" starts the next reload.
  void FinishReload() {
    reloading = false;
    const std::vector<unsigned> later = std::move(afterReload);
    afterReload.clear();
    ResolveLauncherCommands();
    Act(reloadFinder);
    for (const unsigned mouseMessage : later) OnCallback(mouseMessage);
  }

  void Act(unsigned mouseMessage) {
    switch (DecideCallback(mouseMessage)) {
      case CallbackAction::PopUpMenu:
        PopUpMenu();
        break;
      case CallbackAction::OpenDefault:
        OpenDefaultFolder();
        break;
      case CallbackAction::Nothing:
        break;
    }
  }

  // The menu shows the favourites' answers: checks under way are waited for,
  // at most until their deadline. One menu waits at a time.
  void PopUpMenu() {
    if (!AnyFavouritePending()) {
      ArmMenu();
    } else if (std::none_of(waiting.begin(), waiting.end(),
                            [](const Waiting& w) { return w.kind == Waiting::Menu; })) {
      waiting.push_back({Waiting::Menu});
      WatchChecks();
    }
  }

  // The menu pops up 10 ms later. The hidden window must be in front for the
  // menu to close when the user clicks elsewhere; it is brought there now, so
  // that the timer runs while the system switches, and without being shown,
  // which would map a window first.
  void ArmMenu() {
    SetTimer(window, kTmrShowMenu, 10, nullptr);
    SetForegroundWindow(window);
  }

  void OnShowMenuTimer() {
    // One arming, one menu: timer events may arrive while the menu is open.
    KillTimer(window, kTmrShowMenu);
    UniqueMenu popup(CreatePopupMenu());
    AppendItems(popup.get(), MenuLayout(menu));
    POINT at{};
    GetCursorPos(&at);
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr));
    PostMessageW(window, WM_NULL, 0, 0);
    if (chosen != 0) OnMenuCommand(chosen);
  }

  const LauncherPrefix& ModePrefix() const {
    return menu.explore ? launcher.explore : launcher.normal;
  }

  bool LaunchByMode(const std::string& path) {
    return StartProgram(OpenWith(ModePrefix(), path), SW_SHOWNORMAL);
  }

  void OpenFolder(const std::string& path) {
    if (!LaunchByMode(path)) ShowNotStarted(ModePrefix().program);
  }

  void ReportMissingFolder(int i) {
    menu.entries[i].enabled = false;
    ShowCritical("The folder does not exist", "Folder error");
  }

  // A click while another left click waits adds nothing: one answer each.
  void OpenDefaultFolder() {
    const int i = CheckedFavourite(menu);
    if (i < 0) return;
    if (std::any_of(waiting.begin(), waiting.end(),
                    [](const Waiting& w) { return w.kind == Waiting::LeftClick; })) {
      return;
    }
    const FavouriteEntry& entry = menu.entries[i];
    // The folder is checked by its path as stored: in another case it would
    // cost a look-up more on a share, and the opened path is upper-cased.
    const bool pending = checks.Of(entry.path).state == CheckState::Pending;
    DecideLeftClick({Waiting::LeftClick, i, entry.path, entry.enabled}, pending);
  }

  void DecideLeftClick(const Waiting& click, bool checkedForClick) {
    const PathCheck check = checks.Of(click.path);
    switch (DecideDefault({click.entryEnabled, check.state, check.exists, checkedForClick})) {
      case DefaultAction::PopUpMenu:
        PopUpMenu();
        break;
      case DefaultAction::CheckFolder:
        AskFolder(click.path);
        DecideLeftClick(click, true);
        break;
      case DefaultAction::Wait:
        waiting.push_back(click);
        WatchChecks();
        break;
      case DefaultAction::Open:
        if (menu.entries[click.entry].path == click.path) menu.entries[click.entry].enabled = true;
        OpenFolder(SystemUpperCase(click.path));
        break;
      case DefaultAction::ReportMissing:
        if (menu.entries[click.entry].path == click.path) {
          ReportMissingFolder(click.entry);
        } else {
          ShowCritical("The folder does not exist", "Folder error");
        }
        break;
    }
  }

  // A menu choice and a drive check their folder afresh and act on the answer.
  void OpenWhenChecked(Waiting::Kind kind, int entry, const std::string& path) {
    waiting.push_back({kind, entry, path});
    AskFolder(path);
    FinishSettled();
  }

  void OpenSystemFolder(const char* name) {
    const std::string temp = EnvironmentValue("temp");
    const ProgramCommand command = SystemFolderCommand(EnvironmentValue("windir"), temp, name);
    const bool made =
        CreateDirectoryW(LongPath(SystemFolderPath(temp, name)).c_str(), nullptr) != FALSE;
    bool started = StartProgram(command, SW_SHOWNORMAL);
    if (!started && made) started = StartProgram(command, SW_SHOWNORMAL);
    if (!started) ShowNotStarted(command.application);
  }

  void SetMode(bool explore) {
    menu.explore = explore;
    WriteSetting(settingsFile, settings::kMode, settings::kExplorerMode,
                 explore ? "Explore" : "Normal");
  }

  void OnMenuCommand(UINT command) {
    if (command >= kCmdFolder && command < kCmdFolder + kFavourites) {
      const int i = static_cast<int>(command - kCmdFolder);
      OpenWhenChecked(Waiting::Favourite, i, menu.entries[i].path);
    } else if (command >= kCmdDrive && command < kCmdDrive + kDriveRoots.size()) {
      OpenWhenChecked(Waiting::Drive, -1, kDriveRoots[command - kCmdDrive]);
    } else if (command == kCmdMyComputer) {
      const ProgramCommand myComputer = MyComputerCommand(EnvironmentValue("windir"));
      if (!StartProgram(myComputer, SW_SHOWNORMAL)) ShowNotStarted(myComputer.application);
    } else if (command == kCmdNormal || command == kCmdExplore) {
      SetMode(command == kCmdExplore);
    } else if (command == kCmdRefresh) {
      for (const FavouriteEntry& entry : menu.entries) AskFolder(entry.path);
      RefreshFolderEnabled(menu, KnownAnswer());
    } else if (command == kCmdConfiguration) {
      DeleteSignal(SideFile(files::kKillTimer));
      DeleteSignal(SideFile(files::kNewIcon));
      SetTimer(window, kTmrConfig, 1000, nullptr);
      StartCompanion(CompanionRequest(programFolder, "/Configuration"));
    } else if (command == kCmdAbout) {
      StartCompanion(CompanionRequest(programFolder, "/About"));
    } else if (command == kCmdReadMe) {
      StartCompanion(ReadmeRequest(programFolder));
    } else if (command == kCmdExit) {
      SendShortcutRequest("EndIt");
      SetTimer(window, kTmrEndMe, 10, nullptr);
    } else {
      for (const SystemFolder& folder : kSystemFolders) {
        if (folder.command == command) OpenSystemFolder(folder.name);
      }
    }
  }

  // Every way out ends here (Close Program, WM_CLOSE, the session's end, a failed
  // start): the temporary folders, the signal files and the icon go. The Startup
  // shortcut is the companion's: only Close Program asks it away ("EndIt").
  void Close() {
    if (closing) return;
    closing = true;
    const std::string temp = EnvironmentValue("temp");
    for (const char* name : kSystemFoldersRemoved) {
      RemoveDirectoryW(LongPath(SystemFolderPath(temp, name)).c_str());
    }
    DeleteSignal(SideFile(files::kAmended));
    DeleteSignal(SideFile(files::kKillTimer));
    if (record.cbSize != 0) Shell_NotifyIconW(NIM_DELETE, &record);
    DestroyWindow(window);
  }

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case kCallbackMessage:
        OnCallback(static_cast<unsigned>(lParam));
        return 0;
      case WM_TIMER:
        if (wParam == kTmrConfig) OnConfigTimer();
        if (wParam == kTmrShowMenu) OnShowMenuTimer();
        if (wParam == kTmrStartRequest) {
          KillTimer(window, kTmrStartRequest);
          SendShortcutRequest("Start");
        }
        if (wParam == kTmrChecks) OnChecksTimer();
        if (wParam == kTmrReload) OnReloadTimer();
        if (wParam == kTmrEndMe) {
          KillTimer(window, kTmrEndMe);
          Close();
        }
        return 0;
      case kAnswerMessage:
        OnAnswer(lParam);
        return 0;
      case WM_CLOSE:
        Close();
        return 0;
      case WM_DPICHANGED:
      case WM_DISPLAYCHANGE:
        // Another scale: the same picture at its new small-icon size. A
        // hidden window may hear only of the display's change.
        ShowAtScale(message == WM_DPICHANGED ? HIWORD(wParam) : WindowDpi(window));
        return 0;
      case WM_QUERYENDSESSION:
        return TRUE;
      case WM_ENDSESSION:
        if (wParam) Close();
        return 0;
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
      default:
        // Explorer restarted: without this the icon would be gone for good.
        if (message == taskbarCreated && taskbarCreated != 0 && record.cbSize != 0) {
          Shell_NotifyIconW(NIM_ADD, &record);
          return 0;
        }
        // The uninstaller's request.
        if (message == closeProgram && closeProgram != 0) {
          OnMenuCommand(kCmdExit);
          return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
  }
};

}  // namespace

int RunBringItUp() {
  RegisterForm<BringItUp>(kTrayWindowClass,
                          LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
  BringItUp form;
  if (!form.Create()) return 1;
  if (!form.Start()) {
    form.Close();
    return 0;
  }
  return RunMessageLoop(nullptr);
}
