/*
 * Runs the hidden tray window. Window messages, timers and the background service's answers become
 * events for the dispatcher, and each effect it returns is carried out by the matching Do
 * overload. The dispatcher asks back through the TrayFacts overrides for settings, signal files
 * and folder checks. Create has to succeed before Start, because the folder facts use the
 * background service that Create makes. Effects can run message loops of their own, so events may
 * nest; once Close has set its flag, no further event or effect is acted on.
 */
#include "frmBringItUp.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "BackgroundService.h"
#include "CommandLines.h"
#include "ConfigSignals.h"
#include "Environment.h"
#include "FileChecks.h"
#include "FileNames.h"
#include "FolderOpening.h"
#include "FolderWrite.h"
#include "Forms.h"
#include "MenuHotKey.h"
#include "MenuSession.h"
#include "PrivateMessages.h"
#include "ProgramFolder.h"
#include "Settings.h"
#include "ShellIcons.h"
#include "SignalFiles.h"
#include "StartProgram.h"
#include "SubfolderReads.h"
#include "TextRules.h"
#include "TrayDispatch.h"
#include "TrayIcon.h"
#include "TrayMessages.h"
#include "TrayWindow.h"
#include "Wide.h"

namespace {

constexpr wchar_t kTitle[] = L"Vantrel by Kelm";

// Local time as seconds since midnight, with the milliseconds as a fraction: 01:02:03.500 gives
// 3600 + 120 + 3.5 = 3723.5. The value falls back to 0 at midnight.
double SecondsOfDay() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

// The hidden window: turns what arrives into the dispatcher's events and
// carries out the effects it gives.
struct BringItUp : BackgroundService::Answers, TrayFacts {
  HWND window = nullptr;
  std::string programFolder = ProgramFolder();
  std::string settingsFile = SideFile(files::kSettings);
  UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  UINT closeProgram = RegisterWindowMessageW(Wide(kCloseProgramMessage).c_str());
  UINT menuRequest = RegisterWindowMessageW(Wide(kMenuRequestMessage).c_str());
  // Declared after programFolder because its initializer reads that member; members are
  // initialized in the order of declaration.
  TrayDispatch dispatch{*this, programFolder, ProgramPath(), SecondsOfDay};
  TrayIcon icon;
  MenuHotKey menuKey;
  // Empty until the window exists, since the service needs its handle. Messages sent during the
  // window's creation find it empty, so OnMessage tests it first.
  std::optional<BackgroundService> background;
  MenuSession* menu = nullptr;  // while a menu is open
  HWND front = nullptr;         // in front when the menu was asked for
  bool closing = false;
  // The shell's objects, COM and a verb chosen in a context menu, from the first until the end.
  ShellContextMenus contextMenus;

  bool Create() {
    const int dpi = ScreenDpi();
    // At 96 dpi a pixel is 15 twips, so -30000 puts the corner at -2000, -2000, away from the
    // primary screen's area.
    const RECT place = TwipsToRect({-30000, -30000, 4680, 3990}, dpi);
    // The result is not used: `window` is filled in from the `this` passed here while the call
    // runs, and is tested below.
    CreateWindowExW(WS_EX_TOOLWINDOW, Wide(kTrayWindowClass).c_str(), kTitle,
                    WS_POPUP | WS_DLGFRAME, place.left, place.top, place.right - place.left,
                    place.bottom - place.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    BackgroundService::Work work = BackgroundService::FileSystemWork();
    work.contents = ShownContents;
    work.icons = FindShellIcons;
    if (window != nullptr) {
      background.emplace(window, kServiceAnswerMessage, *this, std::move(work));
    }
    return window != nullptr;
  }

  // False when the program must end at once. Asked before the companion is
  // started for the Startup shortcut or the settings: in a folder it cannot
  // write, it could do neither, and the program would run with a menu that
  // can never be set up. Settings that exist are used as they are, even
  // read-only ones.
  bool Start() {
    const bool firstStart = !FileExists(settingsFile);
    if (firstStart) {
      if (const auto problem = FolderWriteProblem(programFolder, "Vantrel.exe")) {
        ShowCritical(*problem, "Vantrel by Kelm");
        return false;
      }
    }
    Dispatch(event::Started{firstStart});
    return true;
  }

  // Facts --------------------------------------------------------------------------------

  const FolderChecks& Folders() const override { return background->Folders(); }
  const FolderChecks& Programs() const override { return background->Programs(); }
  void CheckFolder(const std::string& path) override { background->CheckFolder(path); }
  void CheckProgram(const std::string& path) override { background->CheckProgram(path); }
  bool Amended() const override { return FileExists(SideFile(files::kAmended)); }

  LauncherFacts Launcher() const override {
    LauncherFacts facts;
    facts.windir = EnvironmentValue("windir");
    facts.browserFileExists = FileExists(SideFile(files::kBrowser));
    // The line is read only when the file is there; otherwise browserLine keeps its default.
    if (facts.browserFileExists) facts.browserLine = ReadSignalLine(SideFile(files::kBrowser));
    facts.quotesExists = FileExists(SideFile(files::kQuotes));
    return facts;
  }

  // Reads the settings file anew at each call and keeps nothing, so a call after the companion's
  // writes sees the new values. The values are passed on as read; judging them is left to the
  // caller.
  TraySettings Settings() const override {
    TraySettings read;
    for (int i = 0; i < kFavourites; ++i) {
      const std::string key = settings::FavouriteKey(i);
      read.folders.captions[i] = ReadSetting(settingsFile, settings::kCaption, key);
      read.folders.paths[i] = ReadSetting(settingsFile, settings::kPath, key);
    }
    read.folders.explorerMode = ReadSetting(settingsFile, settings::kMode, settings::kExplorerMode);
    read.folders.leftClickDefault =
        ReadSetting(settingsFile, settings::kLeftClick, settings::kDefault);
    read.subfolders = ReadSetting(settingsFile, settings::kOptions, settings::kSubfolders);
    read.files = ReadSetting(settingsFile, settings::kOptions, settings::kFiles);
    read.icons = ReadSetting(settingsFile, settings::kOptions, settings::kIcons);
    read.menuKey = ReadSetting(settingsFile, settings::kOptions, settings::kMenuKey);
    read.contextMenu = ReadSetting(settingsFile, settings::kOptions, settings::kContextMenu);
    read.trayIcon = ReadSetting(settingsFile, settings::kTrayIcon, settings::kDefault);
    return read;
  }

  // The service's answers ----------------------------------------------------------------

  void FolderChecked(const std::string& path, bool exists) override {
    Dispatch(event::FolderChecked{path, exists});
  }

  void AnswersGiven() override { Dispatch(event::AnswersGiven{}); }

  // Effects ------------------------------------------------------------------------------

  void Dispatch(const TrayEvent& event) {
    // Events that still arrive from nested message loops or during the window's destruction are
    // dropped here.
    if (closing) return;
    for (const TrayEffect& effect : dispatch.Handle(event)) {
      // Tested again before each effect, because the one before may have closed the program, as a
      // needed program that fails to start does.
      if (closing) return;
      std::visit([this](const auto& e) { Do(e); }, effect);
    }
  }

  void Do(const effect::ArmTimer& e) {
    // Arming a timer that is already running replaces it, so its wait starts afresh with the new
    // length.
    SetTimer(window, static_cast<UINT_PTR>(e.timer), e.ms, nullptr);
  }
  // A WM_TIMER already in the queue is not taken back by this and can still arrive as an event.
  void Do(const effect::StopTimer& e) { KillTimer(window, static_cast<UINT_PTR>(e.timer)); }
  void Do(const effect::DeleteFile& e) { DeleteSignal(SideFile(e.name.c_str())); }
  void Do(const effect::WriteSetting& e) {
    WriteSetting(settingsFile, e.section.c_str(), e.key.c_str(), e.value);
  }
  void Do(const effect::AddIcon& e) {
    icon.Add(window, kTrayCallbackMessage, e.picture, WindowDpi(window));
  }
  void Do(const effect::ShowPicture& e) { icon.Show(e.picture); }
  void Do(const effect::UseMenuKey& e) { menuKey.Use(window, e.value); }
  void Do(const effect::NoteFront&) { front = GetForegroundWindow(); }
  void Do(const effect::GiveFrontBack&) {
    // The remembered window may have gone while the menu was open.
    if (front != nullptr && IsWindow(front)) SetForegroundWindow(front);
  }
  void Do(const effect::GiveIconFocusBack&) { icon.GiveFocusBack(); }
  // Without being shown, which would map a window first.
  void Do(const effect::TakeFront&) { SetForegroundWindow(window); }
  void Do(const effect::CloseMenu&) {
    // Only asks the session to close. The pointer is cleared in PopUpMenu once Run has returned.
    if (menu != nullptr) menu->Close();
  }
  void Do(const effect::OpenFile& e) { OpenFile(e.path, e.exists); }
  void Do(const effect::OpenSystemFolder& e) { OpenSystemFolder(e.name.c_str()); }
  void Do(const effect::OpenMyComputer&) { OpenMyComputer(); }
  // Posted instead of called, so the verb is carried out from a message of its own and not in the
  // middle of this list of effects.
  void Do(const effect::CarryOutShellVerb&) { PostMessageW(window, kShellVerbMessage, 0, 0); }

  void Do(const effect::StartProgram& e) {
    // A failed start is reported here only for the companion. The message comes before Close, so
    // the user learns why the program ends.
    if (StartProgram(e.command, e.minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL)) return;
    if (e.companion) ShowFileMissing("Caddel.exe");
    if (e.needed) Close();
  }

  void Do(const effect::OpenFolder& e) {
    switch (e.what) {
      case effect::OpenFolder::Favourite:
        OpenFavourite(e.prefix, e.path, e.exists);
        break;
      case effect::OpenFolder::Drive:
        OpenDrive(e.prefix, e.path, e.exists);
        break;
      case effect::OpenFolder::Subfolder:
        OpenSubfolder(e.prefix, e.path, e.exists);
        break;
    }
  }

  void Do(const effect::PopUpMenu& e) {
    MenuChoice choice;
    {
      // The session lives in its own block, so it is gone before MenuClosed is dispatched and the
      // chosen entry acts.
      MenuSession session(window, *background, dispatch.Menu());
      if (dispatch.Menu().contextMenu) session.OfferContextMenus(contextMenus);
      // Set just for the length of Run, whose message loop comes back into OnMessage; there the
      // pointer routes messages to the open menu.
      menu = &session;
      choice = session.Run({e.atIcon ? icon.Place() : std::nullopt, e.firstSelected});
      menu = nullptr;
    }
    // If the program was closed while the menu was open, Dispatch drops this choice.
    Dispatch(event::MenuClosed{choice});
  }

  void Do(const effect::End&) { Close(); }

  // Every way out ends here (Close Program, WM_CLOSE, the session's end, a failed
  // start): the temporary folders, the signal files and the icon go. The Startup
  // shortcut is the companion's: only Close Program asks it away ("EndIt").
  void Close() {
    // A second call can come from a nested loop, or after an End event when a failed start has
    // already closed the program; the clean-up and DestroyWindow run once.
    if (closing) return;
    closing = true;
    const std::string temp = EnvironmentValue("temp");
    for (const char* name : kSystemFoldersRemoved) {
      // RemoveDirectoryW removes only empty folders, so one that holds anything stays.
      RemoveDirectoryW(LongPath(SystemFolderPath(temp, name)).c_str());
    }
    DeleteSignal(SideFile(files::kAmended));
    DeleteSignal(SideFile(files::kKillTimer));
    icon.Remove();
    // Last, as the icon is tied to this window. WM_DESTROY arrives inside this call and posts the
    // quit message that ends the message loop.
    DestroyWindow(window);
  }

  // Messages -----------------------------------------------------------------------------

  void OnTimer(UINT_PTR timer) {
    const auto which = static_cast<TrayTimer>(timer);
    // This timer alone becomes a Signals event: the signal files are taken first, and what they
    // held travels with the event. The other timers pass on only their id.
    if (which == TrayTimer::Configuration) {
      Dispatch(event::Signals{TakeNewIcon(SideFile(files::kNewIcon)),
                              TakeKillTimer(SideFile(files::kKillTimer))});
    } else {
      Dispatch(event::Timer{which});
    }
  }

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The service comes before the menu, so its answers get through while a menu is open.
    if (background && background->OnMessage(message, wParam)) return 0;
    if (menu != nullptr) {
      // An empty answer means the message was not for a context menu; it then goes on to the
      // session and the ordinary handling.
      if (const auto answer = menu->ContextMenuMessage(message, wParam, lParam)) return *answer;
    }
    if (menu != nullptr && menu->OnMessage(message, wParam, lParam)) {
      // Windows expects TRUE from a window that has handled an owner-drawn item's measuring or
      // drawing.
      return message == WM_MEASUREITEM || message == WM_DRAWITEM ? TRUE : 0;
    }
    switch (message) {
      case kTrayCallbackMessage:
        Dispatch(event::Icon{static_cast<unsigned>(lParam)});
        return 0;
      case kShellVerbMessage:
        contextMenus.CarryOut(window);
        return 0;
      case WM_HOTKEY:
        Dispatch(event::MenuKey{});
        return 0;
      case WM_TIMER:
        OnTimer(wParam);
        return 0;
      case WM_CLOSE:
        // Kept from DefWindowProcW, which would destroy the window without the clean-up in Close.
        Dispatch(event::End{});
        return 0;
      case WM_DPICHANGED:
      case WM_DISPLAYCHANGE:
        // A hidden window may hear only of the display's change.
        icon.Rescale(message == WM_DPICHANGED ? HIWORD(wParam) : WindowDpi(window));
        return 0;
      case WM_QUERYENDSESSION:
        // Agrees to the session's end but cleans up nothing yet, as another program may still
        // refuse it. WM_ENDSESSION tells with a nonzero wParam that it really ends.
        return TRUE;
      case WM_ENDSESSION:
        if (wParam) Dispatch(event::End{});
        return 0;
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
      default:
        // Registered messages get their numbers at run time and so cannot be case labels. A failed
        // registration gives 0, which is also WM_NULL; without the second test any WM_NULL would
        // count as the request.
        if (message == taskbarCreated && taskbarCreated != 0) {
          icon.AddAgain();
          return 0;
        }
        // The uninstaller's request.
        if (message == closeProgram && closeProgram != 0) {
          Dispatch(event::CloseProgram{});
          return 0;
        }
        if (message == menuRequest && menuRequest != 0) {
          Dispatch(event::MenuRequest{});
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
  // Without a window there is nothing to clean up; a refused start below does have one, and goes
  // through Close.
  if (!form.Create()) return 1;
  if (!form.Start()) {
    form.Close();
    return 0;
  }
  // Posted after the start, so it is handled once the loop runs, by the same path as a request
  // from another copy.
  if (menuAsked) PostMessageW(form.window, form.menuRequest, 0, 0);
  return RunMessageLoop(nullptr);
}
