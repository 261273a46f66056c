#include "frmBringItUp.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Environment.h"
#include "FileChecks.h"
#include "FileNames.h"
#include "FolderMenu.h"
#include "FolderWrite.h"
#include "Forms.h"
#include "Launcher.h"
#include "ProgramFolder.h"
#include "Settings.h"
#include "SignalFiles.h"
#include "StartProgram.h"
#include "TextRules.h"
#include "TrayCommands.h"
#include "TrayRules.h"
#include "TrayWindow.h"

namespace {

constexpr UINT_PTR kTmrConfig = 1;
constexpr UINT_PTR kTmrShowMenu = 2;
constexpr UINT_PTR kTmrEndMe = 3;
constexpr UINT_PTR kTmrStartRequest = 4;
// Making the companion's process competes with the taskbar drawing the new
// icon, so the "Start" request waits until the icon is on screen.
constexpr UINT kStartRequestDelayMs = 50;
constexpr UINT kCallbackMessage = WM_MOUSEMOVE;
constexpr UINT kIconId = 1;
constexpr char kTip[] = "Vantrel by Kelm";

// Blocks the thread, handling no event, on the monotonic clock so that a
// wait across midnight still ends in time.
void WaitSeconds(int n) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  const double secondsOfDay =
      now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
  const ULONGLONG end =
      GetTickCount64() + static_cast<ULONGLONG>(WaitLength(secondsOfDay, n) * 1000.0 + 0.5);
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

HICON LoadTrayPicture(int picture) {
  return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(picture),
                                       IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                       GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
}

void AppendItems(HMENU menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    if (item.kind == MenuItem::Separator) {
      info.fMask = MIIM_FTYPE;
      info.fType = MFT_SEPARATOR;
    } else {
      info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
      info.dwTypeData = const_cast<char*>(item.caption.c_str());
      info.wID = item.command;
      info.fState = (item.checked ? MFS_CHECKED : 0) | (item.enabled ? 0 : MFS_DISABLED);
      if (item.kind == MenuItem::Submenu) {
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = CreatePopupMenu();
        AppendItems(info.hSubMenu, item.children);
      }
    }
    InsertMenuItemA(menu, GetMenuItemCount(menu), TRUE, &info);
  }
}

struct BringItUp {
  HWND window = nullptr;
  std::string programFolder = ProgramFolder();
  std::string settingsFile = SideFile(files::kSettings);
  UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  UINT closeProgram = RegisterWindowMessageA(kCloseProgramMessage);
  FolderMenuState menu;
  LauncherOutcome launcher;
  NOTIFYICONDATAA record{};
  UniqueIcon trayPicture;
  bool closing = false;

  bool Create() {
    const int dpi = ScreenDpi();
    const RECT place = TwipsToRect({-30000, -30000, 4680, 3990}, dpi);
    CreateWindowExA(WS_EX_TOOLWINDOW, kTrayWindowClass, "Vantrel by Kelm", WS_POPUP | WS_DLGFRAME,
                    place.left, place.top, place.right - place.left, place.bottom - place.top,
                    nullptr, nullptr, GetModuleHandleA(nullptr), this);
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
    LoadFolderMenu();
    AddTrayIcon();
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

  void ResolveLauncherCommands() {
    LauncherFacts facts;
    facts.windir = EnvironmentValue("windir");
    const std::string browserFile = SideFile(files::kBrowser);
    const std::string quotesFile = SideFile(files::kQuotes);
    facts.browserFileExists = FileExists(browserFile);
    if (facts.browserFileExists) facts.browserLine = ReadSignalLine(browserFile);
    facts.quotesExists = FileExists(quotesFile);
    launcher = ResolveLauncher(facts, [](const std::string& path) { return FileExists(path); });
    if (launcher.deleteBrowser) DeleteSignal(browserFile);
    if (launcher.deleteQuotes) DeleteSignal(quotesFile);
    menu.modeEntriesShown = launcher.modeEntriesShown;
  }

  void LoadFolderMenu() {
    FolderSettings values;
    for (int i = 0; i < kFavourites; ++i) {
      const std::string key = settings::FavouriteKey(i);
      values.captions[i] = ReadSetting(settingsFile, settings::kCaption, key);
      values.paths[i] = ReadSetting(settingsFile, settings::kPath, key);
    }
    values.explorerMode = ReadSetting(settingsFile, settings::kMode, settings::kExplorerMode);
    values.leftClickDefault = ReadSetting(settingsFile, settings::kLeftClick, settings::kDefault);
    ::LoadFolderMenu(menu, values, FolderExists);
  }

  void AddTrayIcon() {
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = window;
    record.uID = kIconId;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = kCallbackMessage;
    // The tip, its NUL, then blanks to the end of the field.
    std::fill(std::begin(record.szTip), std::end(record.szTip), ' ');
    lstrcpynA(record.szTip, kTip, sizeof record.szTip);
    const long long n = RoundHalfEven(
        ReadAsNumber(ReadSetting(settingsFile, settings::kTrayIcon, settings::kDefault)));
    trayPicture.reset(LoadTrayPicture(TrayPictureFor(n)));
    if (!trayPicture) trayPicture.reset(LoadTrayPicture(kFirstTrayPicture));
    record.hIcon = trayPicture.get();
    Shell_NotifyIconA(NIM_ADD, &record);
  }

  void ChangeTrayIcon(int picture) {
    UniqueIcon changed(LoadTrayPicture(picture));
    if (!changed) return;
    record.hIcon = changed.get();
    Shell_NotifyIconA(NIM_MODIFY, &record);
    trayPicture = std::move(changed);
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

  void OnCallback(unsigned mouseMessage) {
    const std::string amended = SideFile(files::kAmended);
    if (FileExists(amended)) {
      WaitSeconds(1);
      UncheckAllFolders(menu);
      LoadFolderMenu();
      DeleteSignal(amended);
    }
    ResolveLauncherCommands();
    switch (DecideCallback(mouseMessage)) {
      case CallbackAction::PopUpMenu:
        ArmMenu();
        break;
      case CallbackAction::OpenDefault:
        OpenDefaultFolder();
        break;
      case CallbackAction::Nothing:
        break;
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
    PostMessageA(window, WM_NULL, 0, 0);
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

  void OpenDefaultFolder() {
    const int i = CheckedFavourite(menu);
    if (i < 0) return;
    const std::string path = UpperCase(menu.entries[i].path);
    switch (DecideDefault(menu.entries[i].enabled, FolderExists(path))) {
      case DefaultAction::PopUpMenu:
        ArmMenu();
        break;
      case DefaultAction::Open:
        menu.entries[i].enabled = true;
        OpenFolder(path);
        break;
      case DefaultAction::ReportMissing:
        ReportMissingFolder(i);
        break;
    }
  }

  void OpenFavourite(int i) {
    if (FolderExists(menu.entries[i].path)) {
      OpenFolder(UpperCase(menu.entries[i].path));
    } else {
      ReportMissingFolder(i);
    }
  }

  void OpenDrive(const std::string& root) {
    if (!FolderExists(root) || !LaunchByMode(root)) {
      ShowCritical("Failed to open " + root + " drive.", "Unsuccessful");
    }
  }

  void OpenSystemFolder(const char* name) {
    const std::string temp = EnvironmentValue("temp");
    const ProgramCommand command = SystemFolderCommand(EnvironmentValue("windir"), temp, name);
    const bool made = CreateDirectoryA(SystemFolderPath(temp, name).c_str(), nullptr) != FALSE;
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
      OpenFavourite(static_cast<int>(command - kCmdFolder));
    } else if (command >= kCmdDrive && command < kCmdDrive + kDriveRoots.size()) {
      OpenDrive(kDriveRoots[command - kCmdDrive]);
    } else if (command == kCmdMyComputer) {
      const ProgramCommand myComputer = MyComputerCommand(EnvironmentValue("windir"));
      if (!StartProgram(myComputer, SW_SHOWNORMAL)) ShowNotStarted(myComputer.application);
    } else if (command == kCmdNormal || command == kCmdExplore) {
      SetMode(command == kCmdExplore);
    } else if (command == kCmdRefresh) {
      RefreshFolderEnabled(menu, FolderExists);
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

  // QueryUnload and Unload: whoever closes the window, the temporary folders
  // and the icon go, and the Startup shortcut stays unless "EndIt" was sent.
  void Close() {
    if (closing) return;
    closing = true;
    const std::string temp = EnvironmentValue("temp");
    for (const char* name : kSystemFoldersRemoved) {
      RemoveDirectoryA(SystemFolderPath(temp, name).c_str());
    }
    DeleteSignal(SideFile(files::kAmended));
    DeleteSignal(SideFile(files::kKillTimer));
    if (record.cbSize != 0) Shell_NotifyIconA(NIM_DELETE, &record);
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
        if (wParam == kTmrEndMe) {
          KillTimer(window, kTmrEndMe);
          Close();
        }
        return 0;
      case WM_CLOSE:
        Close();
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
          Shell_NotifyIconA(NIM_ADD, &record);
          return 0;
        }
        // The uninstaller's request.
        if (message == closeProgram && closeProgram != 0) {
          OnMenuCommand(kCmdExit);
          return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
  }
};

}  // namespace

int RunBringItUp() {
  RegisterForm<BringItUp>(kTrayWindowClass,
                          LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1)));
  BringItUp form;
  if (!form.Create()) return 1;
  if (!form.Start()) {
    form.Close();
    return 0;
  }
  return RunMessageLoop(nullptr);
}
