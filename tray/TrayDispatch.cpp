#include "TrayDispatch.h"

#include <utility>

#include "ClickRules.h"
#include "CommandLines.h"
#include "ContextMenuRules.h"
#include "FileNames.h"
#include "IconEvents.h"
#include "IconPictures.h"
#include "SettingsNames.h"
#include "SubfolderListing.h"
#include "TextRules.h"

namespace {
// Making the companion's process competes with the taskbar drawing the new
// icon, so the "Start" request waits until the icon is on screen.
constexpr unsigned kStartRequestDelayMs = 50;
// The hidden window is brought in front first; the menu follows.
constexpr unsigned kShowMenuDelayMs = 10;
constexpr unsigned kEndDelayMs = 10;
constexpr unsigned kConfigurationLookMs = 1000;
}  // namespace

TrayDispatch::TrayDispatch(TrayFacts& facts, std::string programFolder, std::string ownPath,
                           std::function<double()> secondsOfDay)
    : facts_(facts),
      programFolder_(std::move(programFolder)),
      ownPath_(std::move(ownPath)),
      secondsOfDay_(std::move(secondsOfDay)) {}

std::vector<TrayEffect> TrayDispatch::Handle(const TrayEvent& event) {
  out_.clear();
  if (!closing_) std::visit([this](const auto& e) { On(e); }, event);
  return std::move(out_);
}

unsigned TrayDispatch::WaitMilliseconds(int n) const {
  return static_cast<unsigned>(WaitLength(secondsOfDay_(), n) * 1000.0 + 0.5);
}

// The start -------------------------------------------------------------------------------

void TrayDispatch::On(const event::Started& e) {
  firstStart_ = e.firstStart;
  ResolveLauncherCommands();
  if (!firstStart_) {
    FinishStart();
    return;
  }
  // Nothing waits for the "Start" request's outcome, so it follows the icon;
  // only a first start sends it ahead of "/MakeIni", as the icon waits anyway.
  SendShortcutRequest("Start");
  out_.push_back(
      effect::StartProgram{CompanionRequest(programFolder_, "/MakeIni"), false, true, true});
  out_.push_back(effect::ArmTimer{TrayTimer::SettingsWritten, WaitMilliseconds(1)});
}

void TrayDispatch::FinishStart() {
  out_.push_back(effect::DeleteFile{files::kNewIcon});
  out_.push_back(effect::DeleteFile{files::kAmended});
  out_.push_back(effect::DeleteFile{files::kKillTimer});
  // The icon first: the favourites' checks may take long and run apart.
  const TraySettings read = facts_.Settings();
  out_.push_back(effect::AddIcon{TrayPictureFor(RoundHalfEven(ReadAsNumber(read.trayIcon)))});
  LoadFolderMenu(read, false);
  out_.push_back(effect::UseMenuKey{read.menuKey});
  if (!firstStart_) out_.push_back(effect::ArmTimer{TrayTimer::StartRequest, kStartRequestDelayMs});
  started_ = true;
  if (std::exchange(menuAsked_, false)) AskMenu(MenuFrom::Request);
}

// Entries whose checks have not answered are disabled until they do.
void TrayDispatch::LoadFolderMenu(const TraySettings& read, bool check) {
  if (check) {
    for (const std::string& path : read.folders.paths) AskFolder(TrimBlanks(path));
  }
  ::LoadFolderMenu(menu_, read.folders, KnownAnswer());
  menu_.files = OptionOn(read.files);
  menu_.subfolders = menu_.files || OptionOn(read.subfolders);
  menu_.icons = OptionOn(read.icons);
  menu_.contextMenu = OptionOn(read.contextMenu);
  favouritesChecked_ = check;
}

void TrayDispatch::CheckFavouritesOnce() {
  if (favouritesChecked_) return;
  favouritesChecked_ = true;
  for (const FavouriteEntry& entry : menu_.entries) AskFolder(entry.path);
}

// Answers ---------------------------------------------------------------------------------

FolderTest TrayDispatch::KnownAnswer() const {
  return [this](const std::string& path) -> std::optional<bool> {
    const PathCheck check = facts_.Folders().Of(path);
    if (check.state != CheckState::Answered) return std::nullopt;
    return check.exists;
  };
}

// A look-up starts unless one is under way; an answer known at once goes to
// the entries.
void TrayDispatch::AskFolder(const std::string& path) {
  facts_.CheckFolder(path);
  const PathCheck check = facts_.Folders().Of(path);
  if (check.state == CheckState::Answered) ApplyFolderAnswer(menu_, path, check.exists);
}

// The browser's program may lie on a share too: its presence comes from a
// check like a favourite's, asked afresh for every click.
void TrayDispatch::AskBrowser() {
  const LauncherFacts facts = facts_.Launcher();
  browserAsked_ = facts.browserFileExists ? TrimBlanks(facts.browserLine.value_or("")) : "";
  if (!browserAsked_.empty()) facts_.CheckProgram(browserAsked_);
}

void TrayDispatch::ResolveLauncherCommands() {
  // A real answer only: "cannot be examined" must not forget the user's choice.
  launcher_ = ResolveLauncher(facts_.Launcher(), [this](const std::string& path) {
    const PathCheck check = facts_.Programs().Of(path);
    return check.state == CheckState::Answered && !check.lookupUnderWay
               ? std::optional<bool>(check.exists)
               : std::nullopt;
  });
  if (launcher_.deleteBrowser) out_.push_back(effect::DeleteFile{files::kBrowser});
  if (launcher_.deleteQuotes) out_.push_back(effect::DeleteFile{files::kQuotes});
  menu_.modeEntriesShown = launcher_.modeEntriesShown;
}

WaitFacts TrayDispatch::Facts() const {
  WaitFacts facts{facts_.Folders(), facts_.Programs(), {}, browserAsked_};
  for (const FavouriteEntry& entry : menu_.entries) facts.favouritePaths.push_back(entry.path);
  return facts;
}

void TrayDispatch::On(const event::FolderChecked& e) { ApplyFolderAnswer(menu_, e.path, e.exists); }

void TrayDispatch::On(const event::AnswersGiven&) { FinishSettled(); }

// Nothing acts inside the open menu's loop: what settles meanwhile acts once
// it has closed.
void TrayDispatch::FinishSettled() {
  if (menuOpen_) return;
  while (const std::optional<Waiting> settled = waits_.TakeSettled(Facts())) Finish(*settled);
}

void TrayDispatch::Finish(const Waiting& w) {
  const bool exists = facts_.Folders().Of(w.path).exists;
  switch (w.kind) {
    case Waiting::LeftClick:
      DecideLeftClick(w, true);
      break;
    case Waiting::Favourite:
      if (menu_.entries[w.entry].path == w.path) menu_.entries[w.entry].enabled = exists;
      Open(effect::OpenFolder::Favourite, w.path, exists);
      break;
    case Waiting::Drive:
      Open(effect::OpenFolder::Drive, w.path, exists);
      break;
    case Waiting::Subfolder:
      Open(effect::OpenFolder::Subfolder, w.path, exists);
      break;
    case Waiting::File:
      out_.push_back(effect::OpenFile{w.path, exists});
      break;
    case Waiting::Reload:
      FinishReload();
      break;
    case Waiting::Menu:
      ArmMenu(menuWaiting_.value_or(MenuFrom::Mouse));
      menuWaiting_.reset();
      break;
    case Waiting::Click:
      ResolveLauncherCommands();
      Act(w.mouseMessage, w.fromKeys);
      break;
  }
}

void TrayDispatch::Open(effect::OpenFolder::What what, const std::string& path, bool exists) {
  out_.push_back(
      effect::OpenFolder{what, path, exists, menu_.explore ? launcher_.explore : launcher_.normal});
}

// The icon ----------------------------------------------------------------------------------

void TrayDispatch::On(const event::Icon& e) {
  const std::optional<IconEvent> read = ReadIconEvent(e.message, lastIconMessage_);
  lastIconMessage_ = e.message;
  if (read && started_) OnCallback(read->mouseMessage, read->fromKeyboard);
}

void TrayDispatch::OnCallback(unsigned mouseMessage, bool fromKeys) {
  // The open menu's own loop took the icon's mouse messages: they do
  // nothing then.
  if (menuOpen_) return;
  Callback(mouseMessage, fromKeys);
  FinishSettled();
}

// The one-second wait for the companion's writes and the reloaded menu's
// checks run on timers, the window answering; the mouse message acts after.
void TrayDispatch::Callback(unsigned mouseMessage, bool fromKeys) {
  const bool acts = DecideCallback(mouseMessage) != CallbackAction::Nothing;
  if (acts || !favouritesChecked_) AskBrowser();
  CheckFavouritesOnce();
  if (waits_.Reloading()) {
    waits_.KeepDuringReload(mouseMessage);
    return;
  }
  if (facts_.Amended()) {
    waits_.StartReload(mouseMessage);
    out_.push_back(effect::ArmTimer{TrayTimer::Reload, WaitMilliseconds(1)});
    return;
  }
  ResolveLauncherCommands();
  if (acts && Facts().BrowserPending()) {
    waits_.KeepClick(mouseMessage, fromKeys);
    return;
  }
  Act(mouseMessage, fromKeys);
}

void TrayDispatch::Act(unsigned mouseMessage, bool fromKeys) {
  switch (DecideCallback(mouseMessage)) {
    case CallbackAction::PopUpMenu:
      PopUpMenu(fromKeys ? MenuFrom::IconKeys : MenuFrom::Mouse);
      break;
    case CallbackAction::OpenDefault:
      OpenDefaultFolder(fromKeys);
      break;
    case CallbackAction::Nothing:
      break;
  }
}

// The menu key and "/Menu" ask for the menu alone: no click, no reload.
void TrayDispatch::On(const event::MenuKey&) {
  if (started_) AskMenu(MenuFrom::Key);
}

void TrayDispatch::On(const event::MenuRequest&) {
  if (started_) {
    AskMenu(MenuFrom::Request);
  } else {
    menuAsked_ = true;
  }
}

void TrayDispatch::AskMenu(MenuFrom from) {
  if (menuOpen_) return;
  if (!favouritesChecked_) AskBrowser();
  CheckFavouritesOnce();
  out_.push_back(effect::NoteFront{});
  PopUpMenu(from);
  FinishSettled();
}

// The menu shows the favourites' answers: checks under way are waited for,
// at most until their deadline.
void TrayDispatch::PopUpMenu(MenuFrom from) {
  if (menuOpen_ || menuArmed_ || menuWaiting_) return;
  if (!Facts().AnyFavouritePending()) {
    ArmMenu(from);
  } else {
    menuWaiting_ = from;
    waits_.Add({Waiting::Menu, -1, "", false, 0});
  }
}

// The hidden window is brought in front now, so that the timer runs while
// the system switches.
void TrayDispatch::ArmMenu(MenuFrom from) {
  menuArmed_ = from;
  out_.push_back(effect::ArmTimer{TrayTimer::ShowMenu, kShowMenuDelayMs});
  out_.push_back(effect::TakeFront{});
}

void TrayDispatch::ShowMenu() {
  out_.push_back(effect::StopTimer{TrayTimer::ShowMenu});
  if (!menuArmed_) return;
  menuOpen_ = std::exchange(menuArmed_, std::nullopt);
  const bool atIcon = *menuOpen_ == MenuFrom::IconKeys || *menuOpen_ == MenuFrom::Key;
  out_.push_back(effect::PopUpMenu{atIcon, atIcon});
}

void TrayDispatch::On(const event::MenuClosed& e) {
  if (!menuOpen_) return;
  const MenuFrom from = *menuOpen_;
  menuOpen_.reset();
  switch (std::exchange(afterMenu_, AfterMenu::Nothing)) {
    case AfterMenu::CloseProgram:
      ExitProgram();
      return;
    case AfterMenu::End:
      Close();
      return;
    case AfterMenu::Nothing:
      break;
  }
  if (e.choice.shellVerb) {
    // The shell's verb as the shell has it: the program's mode and browser are not its.
    out_.push_back(effect::CarryOutShellVerb{});
  } else if (e.choice.subfolder) {
    OpenWhenChecked(Waiting::Subfolder, -1, *e.choice.subfolder);
  } else if (e.choice.file) {
    OpenWhenChecked(Waiting::File, -1, *e.choice.file);
  } else if (e.choice.command != 0) {
    OnMenuCommand(e.choice.command);
  } else if (from == MenuFrom::IconKeys) {
    out_.push_back(effect::GiveIconFocusBack{});
  } else if (from != MenuFrom::Mouse) {
    // The hidden window took the front for the menu; the user goes on where they were.
    out_.push_back(effect::GiveFrontBack{});
  }
  FinishSettled();
}

// A left click -----------------------------------------------------------------------------

// A click while another left click waits adds nothing: one answer each.
void TrayDispatch::OpenDefaultFolder(bool fromKeys) {
  const int i = CheckedFavourite(menu_);
  if (i < 0 || waits_.Any(Waiting::LeftClick)) return;
  const FavouriteEntry& entry = menu_.entries[i];
  // The folder is checked by its path as stored: in another case it would
  // cost a look-up more on a share, and the opened path is upper-cased.
  const bool pending = facts_.Folders().Of(entry.path).state == CheckState::Pending;
  DecideLeftClick({Waiting::LeftClick, i, entry.path, entry.enabled, 0, fromKeys}, pending);
}

void TrayDispatch::DecideLeftClick(const Waiting& click, bool checkedForClick) {
  const PathCheck check = facts_.Folders().Of(click.path);
  switch (DecideDefault({click.entryEnabled, check.state, check.exists, checkedForClick})) {
    case DefaultAction::PopUpMenu:
      PopUpMenu(click.fromKeys ? MenuFrom::IconKeys : MenuFrom::Mouse);
      break;
    case DefaultAction::CheckFolder:
      AskFolder(click.path);
      DecideLeftClick(click, true);
      break;
    case DefaultAction::Wait:
      waits_.Add(click);
      break;
    case DefaultAction::Open:
    case DefaultAction::ReportMissing:
      if (menu_.entries[click.entry].path == click.path) {
        menu_.entries[click.entry].enabled = check.exists;
      }
      Open(effect::OpenFolder::Favourite, click.path, check.exists);
      break;
  }
}

// The menu's entries ------------------------------------------------------------------------

// A menu choice and a drive check their folder afresh and act on the answer.
void TrayDispatch::OpenWhenChecked(Waiting::Kind kind, int entry, const std::string& path) {
  waits_.Add({kind, entry, path, false, 0});
  AskFolder(path);
  FinishSettled();
}

void TrayDispatch::OnMenuCommand(unsigned command) {
  if (command >= kCmdFolder && command < kCmdFolder + kFavourites) {
    const int i = static_cast<int>(command - kCmdFolder);
    OpenWhenChecked(Waiting::Favourite, i, menu_.entries[i].path);
  } else if (command >= kCmdDrive && command < kCmdDrive + kDriveRoots.size()) {
    OpenWhenChecked(Waiting::Drive, -1, kDriveRoots[command - kCmdDrive]);
  } else if (command == kCmdMyComputer) {
    out_.push_back(effect::OpenMyComputer{});
  } else if (command == kCmdNormal || command == kCmdExplore) {
    menu_.explore = command == kCmdExplore;
    out_.push_back(effect::WriteSetting{settings::kMode, settings::kExplorerMode,
                                        menu_.explore ? "Explore" : "Normal"});
  } else if (command == kCmdRefresh) {
    for (const FavouriteEntry& entry : menu_.entries) AskFolder(entry.path);
    RefreshFolderEnabled(menu_, KnownAnswer());
  } else if (command == kCmdConfiguration) {
    out_.push_back(effect::DeleteFile{files::kKillTimer});
    out_.push_back(effect::DeleteFile{files::kNewIcon});
    out_.push_back(effect::ArmTimer{TrayTimer::Configuration, kConfigurationLookMs});
    StartCompanion(CompanionRequest(programFolder_, "/Configuration"));
  } else if (command == kCmdAbout) {
    StartCompanion(CompanionRequest(programFolder_, "/About"));
  } else if (command == kCmdReadMe) {
    StartCompanion(ReadmeRequest(programFolder_));
  } else if (command == kCmdExit) {
    ExitProgram();
  } else {
    for (const SystemFolder& folder : kSystemFolders) {
      if (folder.command == command) out_.push_back(effect::OpenSystemFolder{folder.name});
    }
  }
}

void TrayDispatch::StartCompanion(const ProgramCommand& command) {
  out_.push_back(effect::StartProgram{command, false, true, false});
}

void TrayDispatch::SendShortcutRequest(const char* word) {
  out_.push_back(effect::StartProgram{ShortcutRequest(programFolder_, word, ownPath_), true});
}

// Timers and the configuration window's signals ---------------------------------------------

void TrayDispatch::On(const event::Timer& e) {
  switch (e.timer) {
    case TrayTimer::Configuration:
      break;  // the window takes the signal files and tells them as Signals
    case TrayTimer::ShowMenu:
      ShowMenu();
      break;
    case TrayTimer::EndMe:
      out_.push_back(effect::StopTimer{TrayTimer::EndMe});
      Close();
      break;
    case TrayTimer::StartRequest:
      out_.push_back(effect::StopTimer{TrayTimer::StartRequest});
      SendShortcutRequest("Start");
      break;
    case TrayTimer::SettingsWritten:
      out_.push_back(effect::StopTimer{TrayTimer::SettingsWritten});
      FinishStart();
      break;
    case TrayTimer::Reload:
      OnReloadTimer();
      break;
  }
}

void TrayDispatch::On(const event::Signals& e) {
  if (e.newIcon) out_.push_back(effect::ShowPicture{*e.newIcon});
  if (e.killTimer) out_.push_back(effect::StopTimer{TrayTimer::Configuration});
}

void TrayDispatch::OnReloadTimer() {
  out_.push_back(effect::StopTimer{TrayTimer::Reload});
  UncheckAllFolders(menu_);
  const TraySettings read = facts_.Settings();
  LoadFolderMenu(read, true);
  out_.push_back(effect::UseMenuKey{read.menuKey});
  out_.push_back(effect::DeleteFile{files::kAmended});
  waits_.Add({Waiting::Reload, -1, "", false, 0});
  FinishSettled();
}

// The message that found "Amended" goes on; those that came meanwhile run
// every step, and a newer "Amended" starts the next reload.
void TrayDispatch::FinishReload() {
  const TrayWaits::Reloaded reloaded = waits_.FinishReload();
  ResolveLauncherCommands();
  Act(reloaded.finder, false);
  for (const unsigned mouseMessage : reloaded.later) OnCallback(mouseMessage, false);
}

// The end -----------------------------------------------------------------------------------

// Close Program, from the menu or the uninstaller: the Startup shortcut goes
// with it. Asked while the menu is open, it ends once the menu has closed.
void TrayDispatch::On(const event::CloseProgram&) {
  if (menuOpen_) {
    afterMenu_ = AfterMenu::CloseProgram;
    out_.push_back(effect::CloseMenu{});
  } else {
    ExitProgram();
  }
}

void TrayDispatch::On(const event::End&) {
  if (menuOpen_) {
    if (afterMenu_ == AfterMenu::Nothing) afterMenu_ = AfterMenu::End;
    out_.push_back(effect::CloseMenu{});
  } else {
    Close();
  }
}

void TrayDispatch::ExitProgram() {
  // Nothing that waits acts once the user asked the program to go.
  waits_.Drop();
  SendShortcutRequest("EndIt");
  out_.push_back(effect::ArmTimer{TrayTimer::EndMe, kEndDelayMs});
}

// Every way out ends here: nothing that waits acts any more.
void TrayDispatch::Close() {
  closing_ = true;
  waits_.Drop();
  out_.push_back(effect::End{});
}
