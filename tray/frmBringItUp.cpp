#include "frmBringItUp.h"

#include <windows.h>

#include <optional>
#include <string>

#include "BackgroundService.h"
#include "Environment.h"
#include "FileChecks.h"
#include "FileNames.h"
#include "FolderMenu.h"
#include "FolderOpening.h"
#include "FolderWrite.h"
#include "Forms.h"
#include "Launcher.h"
#include "MenuKey.h"
#include "MenuOpening.h"
#include "MenuOrigin.h"
#include "ProgramFolder.h"
#include "Settings.h"
#include "SignalFiles.h"
#include "SignalWatch.h"
#include "StartProgram.h"
#include "SubfolderMenus.h"
#include "SubfolderReads.h"
#include "TextRules.h"
#include "TrayCommands.h"
#include "TrayIcon.h"
#include "TrayMenu.h"
#include "TrayRules.h"
#include "TrayWaits.h"
#include "TrayWindow.h"
#include "Wide.h"

namespace {

constexpr UINT_PTR kTmrConfig = 1;
constexpr UINT_PTR kTmrShowMenu = 2;
constexpr UINT_PTR kTmrEndMe = 3;
constexpr UINT_PTR kTmrStartRequest = 4;
constexpr UINT_PTR kTmrReload = 6;
constexpr UINT kAnswerMessage = WM_APP + 1;
// Making the companion's process competes with the taskbar drawing the new
// icon, so the "Start" request waits until the icon is on screen.
constexpr UINT kStartRequestDelayMs = 50;
constexpr wchar_t kTitle[] = L"Vantrel by Kelm";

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

struct BringItUp : BackgroundService::Answers {
  HWND window = nullptr;
  std::string programFolder = ProgramFolder();
  std::string settingsFile = SideFile(files::kSettings);
  UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  UINT closeProgram = RegisterWindowMessageW(Wide(kCloseProgramMessage).c_str());
  UINT menuRequest = RegisterWindowMessageW(Wide(kMenuRequestMessage).c_str());
  FolderMenuState menu;
  LauncherOutcome launcher;
  TrayIcon icon;
  bool closing = false;
  std::optional<BackgroundService> background;
  std::optional<SubfolderMenus> subfolderMenus;  // while a menu with them is open
  TrayWaits waits;
  // The favourites are first checked when the pointer first comes to the
  // icon: under Wine the first worker thread keeps its memory for the life
  // of the process, which an idle program that is never used should not pay.
  bool favouritesChecked = false;
  std::string browserAsked;  // the program Browser.txt named at the last ask
  bool menuOpen = false;
  MenuKey menuKey;
  MenuOrigin menuOrigin;
  unsigned lastIconEvent = 0;

  bool Create() {
    const int dpi = ScreenDpi();
    const RECT place = TwipsToRect({-30000, -30000, 4680, 3990}, dpi);
    CreateWindowExW(WS_EX_TOOLWINDOW, Wide(kTrayWindowClass).c_str(), kTitle,
                    WS_POPUP | WS_DLGFRAME, place.left, place.top, place.right - place.left,
                    place.bottom - place.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    BackgroundService::Work work = BackgroundService::FileSystemWork();
    work.subfolders = ShownSubfolders;
    if (window != nullptr) background.emplace(window, kAnswerMessage, *this, std::move(work));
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
    const long long n = RoundHalfEven(
        ReadAsNumber(ReadSetting(settingsFile, settings::kTrayIcon, settings::kDefault)));
    icon.Add(window, kTrayCallbackMessage, TrayPictureFor(n), WindowDpi(window));
    LoadFolderMenu(false);
    UseMenuKey();
    if (!firstStart) SetTimer(window, kTmrStartRequest, kStartRequestDelayMs, nullptr);
    return true;
  }

  void UseMenuKey() {
    menuKey.Use(window, ReadSetting(settingsFile, settings::kOptions, settings::kMenuKey));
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
    if (!browserAsked.empty()) background->CheckProgram(browserAsked);
  }

  // A real answer only: "cannot be examined" must not forget the user's choice.
  std::optional<bool> ProgramAnswer(const std::string& path) const {
    const PathCheck check = background->Programs().Of(path);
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
    menu.subfolders =
        SubfoldersOn(ReadSetting(settingsFile, settings::kOptions, settings::kSubfolders));
    favouritesChecked = check;
  }

  void CheckFavouritesOnce() {
    if (favouritesChecked) return;
    favouritesChecked = true;
    for (const FavouriteEntry& entry : menu.entries) AskFolder(entry.path);
  }

  // Answers ----------------------------------------------------------------------------

  FolderTest KnownAnswer() const {
    return [this](const std::string& path) -> std::optional<bool> {
      const PathCheck check = background->Folders().Of(path);
      if (check.state != CheckState::Answered) return std::nullopt;
      return check.exists;
    };
  }

  // A fresh answer for the folder is wanted: a look-up starts unless one is
  // under way; an answer known at once goes to the entries.
  void AskFolder(const std::string& path) {
    background->CheckFolder(path);
    const PathCheck check = background->Folders().Of(path);
    if (check.state == CheckState::Answered) ApplyFolderAnswer(menu, path, check.exists);
  }

  void FolderChecked(const std::string& path, bool exists) override {
    ApplyFolderAnswer(menu, path, exists);
  }

  void FolderRead(const std::string& folder,
                  const std::optional<std::vector<std::string>>& subfolders) override {
    if (subfolderMenus) subfolderMenus->FolderRead(folder, subfolders);
  }

  void FolderReadLate(const std::string& folder) override {
    if (subfolderMenus) subfolderMenus->FolderReadLate(folder);
  }

  void AnswersGiven() override { FinishSettled(); }

  WaitFacts Facts() const {
    WaitFacts facts{background->Folders(), background->Programs(), {}, browserAsked};
    for (const FavouriteEntry& entry : menu.entries) facts.favouritePaths.push_back(entry.path);
    return facts;
  }

  void FinishSettled() {
    while (const std::optional<Waiting> settled = waits.TakeSettled(Facts())) Finish(*settled);
  }

  void Finish(const Waiting& w) {
    const bool exists = background->Folders().Of(w.path).exists;
    switch (w.kind) {
      case Waiting::LeftClick:
        DecideLeftClick(w, true);
        break;
      case Waiting::Favourite:
        OpenFavourite(menu, ModePrefix(), w.entry, w.path, exists);
        break;
      case Waiting::Drive:
        OpenDrive(ModePrefix(), w.path, exists);
        break;
      case Waiting::Subfolder:
        OpenSubfolder(ModePrefix(), w.path, exists);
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

  // The mouse over the icon ------------------------------------------------------------

  void OnIconEvent(unsigned event) {
    const std::optional<IconEvent> read = ReadIconEvent(event, lastIconEvent);
    lastIconEvent = event;
    if (read) {
      OnAsked(read->fromKeyboard ? MenuOrigin::IconKeys : MenuOrigin::Mouse, read->mouseMessage);
    }
  }

  // The keys and other processes ask for what a mouse message would do.
  void OnAsked(MenuOrigin::From from, unsigned mouseMessage) {
    if (!menuOpen && DecideCallback(mouseMessage) != CallbackAction::Nothing) menuOrigin.Set(from);
    OnCallback(mouseMessage);
  }

  // A new look at Browser.txt may also let go of what waits.
  void OnCallback(unsigned mouseMessage) {
    // The open menu's own loop took the icon's mouse messages: they still do
    // nothing then.
    if (menuOpen) return;
    Callback(mouseMessage);
    FinishSettled();
  }

  // The one-second wait for the companion's writes and the reloaded menu's
  // checks run on timers, the window answering; the mouse message acts after.
  void Callback(unsigned mouseMessage) {
    const bool acts = DecideCallback(mouseMessage) != CallbackAction::Nothing;
    if (acts || !favouritesChecked) AskBrowser();
    CheckFavouritesOnce();
    if (waits.Reloading()) {
      waits.KeepDuringReload(mouseMessage);
      return;
    }
    if (FileExists(SideFile(files::kAmended))) {
      waits.StartReload(mouseMessage);
      SetTimer(window, kTmrReload, WaitMilliseconds(1), nullptr);
      return;
    }
    ResolveLauncherCommands();
    if (acts && Facts().BrowserPending()) {
      waits.KeepClick(mouseMessage);
      return;
    }
    Act(mouseMessage);
  }

  void OnReloadTimer() {
    KillTimer(window, kTmrReload);
    UncheckAllFolders(menu);
    LoadFolderMenu();
    UseMenuKey();
    DeleteSignal(SideFile(files::kAmended));
    waits.Add({Waiting::Reload, -1, "", false, 0});
    FinishSettled();
  }

  // The message that found "Amended" goes on; those that came meanwhile run
  // every step, and a newer "Amended" starts the next reload.
  void FinishReload() {
    const TrayWaits::Reloaded reloaded = waits.FinishReload();
    ResolveLauncherCommands();
    Act(reloaded.finder);
    for (const unsigned mouseMessage : reloaded.later) OnCallback(mouseMessage);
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
    if (!Facts().AnyFavouritePending()) {
      ArmMenu();
    } else if (!waits.Any(Waiting::Menu)) {
      waits.Add({Waiting::Menu, -1, "", false, 0});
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
    menuOpen = true;
    if (menu.subfolders) subfolderMenus.emplace(window, *background);
    const UINT chosen = PopUpTrayMenu(window, menu, subfolderMenus ? &*subfolderMenus : nullptr,
                                      menuOrigin.Place(icon));
    const std::optional<std::string> subfolder =
        subfolderMenus ? subfolderMenus->FolderOf(chosen) : std::nullopt;
    subfolderMenus.reset();
    menuOpen = false;
    if (subfolder) {
      OpenWhenChecked(Waiting::Subfolder, -1, *subfolder);
    } else if (chosen != 0) {
      OnMenuCommand(chosen);
    } else {
      menuOrigin.Dismissed(icon);
    }
  }

  const LauncherPrefix& ModePrefix() const {
    return menu.explore ? launcher.explore : launcher.normal;
  }

  // A click while another left click waits adds nothing: one answer each.
  void OpenDefaultFolder() {
    const int i = CheckedFavourite(menu);
    if (i < 0 || waits.Any(Waiting::LeftClick)) return;
    const FavouriteEntry& entry = menu.entries[i];
    // The folder is checked by its path as stored: in another case it would
    // cost a look-up more on a share, and the opened path is upper-cased.
    const bool pending = background->Folders().Of(entry.path).state == CheckState::Pending;
    DecideLeftClick({Waiting::LeftClick, i, entry.path, entry.enabled}, pending);
  }

  void DecideLeftClick(const Waiting& click, bool checkedForClick) {
    const PathCheck check = background->Folders().Of(click.path);
    switch (DecideDefault({click.entryEnabled, check.state, check.exists, checkedForClick})) {
      case DefaultAction::PopUpMenu:
        PopUpMenu();
        break;
      case DefaultAction::CheckFolder:
        AskFolder(click.path);
        DecideLeftClick(click, true);
        break;
      case DefaultAction::Wait:
        waits.Add(click);
        break;
      case DefaultAction::Open:
      case DefaultAction::ReportMissing:
        OpenFavourite(menu, ModePrefix(), click.entry, click.path, check.exists);
        break;
    }
  }

  // A menu choice and a drive check their folder afresh and act on the answer.
  void OpenWhenChecked(Waiting::Kind kind, int entry, const std::string& path) {
    waits.Add({kind, entry, path, false, 0});
    AskFolder(path);
    FinishSettled();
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
      OpenMyComputer();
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

  void OnConfigTimer() {
    if (const auto picture = TakeNewIcon(SideFile(files::kNewIcon))) icon.Show(*picture);
    if (TakeKillTimer(SideFile(files::kKillTimer))) KillTimer(window, kTmrConfig);
  }

  // Every way out ends here (Close Program, WM_CLOSE, the session's end, a failed
  // start): the temporary folders, the signal files and the icon go. The Startup
  // shortcut is the companion's: only Close Program asks it away ("EndIt").
  void Close() {
    if (closing) return;
    closing = true;
    waits.Drop();
    const std::string temp = EnvironmentValue("temp");
    for (const char* name : kSystemFoldersRemoved) {
      RemoveDirectoryW(LongPath(SystemFolderPath(temp, name)).c_str());
    }
    DeleteSignal(SideFile(files::kAmended));
    DeleteSignal(SideFile(files::kKillTimer));
    icon.Remove();
    DestroyWindow(window);
  }

  void OnTimer(UINT_PTR timer) {
    switch (timer) {
      case kTmrConfig:
        OnConfigTimer();
        break;
      case kTmrShowMenu:
        OnShowMenuTimer();
        break;
      case kTmrStartRequest:
        KillTimer(window, kTmrStartRequest);
        SendShortcutRequest("Start");
        break;
      case kTmrReload:
        OnReloadTimer();
        break;
      case kTmrEndMe:
        KillTimer(window, kTmrEndMe);
        Close();
        break;
    }
  }

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (background && background->OnMessage(message, wParam)) return 0;
    switch (message) {
      case kTrayCallbackMessage:
        OnIconEvent(static_cast<unsigned>(lParam));
        return 0;
      case WM_HOTKEY:
        OnAsked(MenuOrigin::MenuKey, WM_RBUTTONDOWN);
        return 0;
      case WM_TIMER:
        OnTimer(wParam);
        return 0;
      case WM_MENUSELECT:
        if (subfolderMenus) {
          subfolderMenus->Selected(reinterpret_cast<HMENU>(lParam), LOWORD(wParam), HIWORD(wParam));
        }
        return 0;
      case WM_ENTERIDLE:
        if (subfolderMenus && wParam == MSGF_MENU) subfolderMenus->Shown();
        return 0;
      case WM_INITMENUPOPUP:
        if (subfolderMenus) subfolderMenus->Opening(reinterpret_cast<HMENU>(wParam));
        return 0;
      case WM_CLOSE:
        Close();
        return 0;
      case WM_DPICHANGED:
      case WM_DISPLAYCHANGE:
        // A hidden window may hear only of the display's change.
        icon.Rescale(message == WM_DPICHANGED ? HIWORD(wParam) : WindowDpi(window));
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
        if (message == taskbarCreated && taskbarCreated != 0) {
          icon.AddAgain();
          return 0;
        }
        // The uninstaller's request.
        if (message == closeProgram && closeProgram != 0) {
          OnMenuCommand(kCmdExit);
          return 0;
        }
        if (message == menuRequest && menuRequest != 0) {
          OnAsked(MenuOrigin::Request, WM_RBUTTONDOWN);
          return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
  }
};

}  // namespace

int RunBringItUp(bool menuAsked) {
  RegisterForm<BringItUp>(kTrayWindowClass,
                          LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
  BringItUp form;
  if (!form.Create()) return 1;
  if (!form.Start()) {
    form.Close();
    return 0;
  }
  if (menuAsked) PostMessageW(form.window, form.menuRequest, 0, 0);
  return RunMessageLoop(nullptr);
}
