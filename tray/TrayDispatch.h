#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FolderChecks.h"
#include "FolderMenu.h"
#include "Launcher.h"
#include "TrayEvents.h"
#include "TrayWaits.h"

// The settings the tray program reads, as read.
struct TraySettings {
  FolderSettings folders;
  std::string subfolders;  // "Options"
  std::string files;       // "Options"
  std::string icons;       // "Options"
  std::string menuKey;     // "Options"
  std::string trayIcon;
  std::string contextMenu;  // "Options"
};

// What the dispatcher reads and asks at once: the program folder's own files
// and the background service's checks, whose answers come later as events.
class TrayFacts {
 public:
  virtual const FolderChecks& Folders() const = 0;
  virtual const FolderChecks& Programs() const = 0;
  // A fresh answer is wanted; one known at once is in Folders() on return.
  virtual void CheckFolder(const std::string& path) = 0;
  virtual void CheckProgram(const std::string& path) = 0;
  virtual LauncherFacts Launcher() const = 0;
  virtual bool Amended() const = 0;
  virtual TraySettings Settings() const = 0;
  virtual ~TrayFacts() = default;
};

// Where a menu was asked from: where it pops up, and where the focus goes
// when it is dismissed without a choice.
enum class MenuFrom {
  Mouse,     // a click on the icon: at the pointer, as ever
  IconKeys,  // the focused icon's keys: at the icon, back to the notification area
  Key,       // the menu key: at the icon, back to the window that was in front
  Request,   // "Vantrel.exe /Menu": at the pointer, back to the window in front
};

// Every decision of the tray program: an event in, the effects out, in the
// order they are carried out. What waits for which answer until when is the
// waiting model's (TrayWaits), the deadlines the checks' own.
class TrayDispatch {
 public:
  // secondsOfDay is the local clock, for the waits of whole seconds.
  TrayDispatch(TrayFacts& facts, std::string programFolder, std::string ownPath,
               std::function<double()> secondsOfDay);

  std::vector<TrayEffect> Handle(const TrayEvent& event);

  // The menu model, as the next menu shows it.
  const FolderMenuState& Menu() const { return menu_; }

 private:
  void On(const event::Started& e);
  void On(const event::Icon& e);
  void On(const event::MenuKey& e);
  void On(const event::MenuRequest& e);
  void On(const event::CloseProgram& e);
  void On(const event::End& e);
  void On(const event::Timer& e);
  void On(const event::Signals& e);
  void On(const event::MenuClosed& e);
  void On(const event::FolderChecked& e);
  void On(const event::AnswersGiven& e);

  void FinishStart();
  void LoadFolderMenu(const TraySettings& read, bool check);
  void CheckFavouritesOnce();
  void AskFolder(const std::string& path);
  void AskBrowser();
  void ResolveLauncherCommands();
  FolderTest KnownAnswer() const;
  WaitFacts Facts() const;

  void OnCallback(unsigned mouseMessage, bool fromKeys);
  void Callback(unsigned mouseMessage, bool fromKeys);
  void Act(unsigned mouseMessage, bool fromKeys);
  void AskMenu(MenuFrom from);
  void PopUpMenu(MenuFrom from);
  void ArmMenu(MenuFrom from);
  void ShowMenu();
  void OpenDefaultFolder(bool fromKeys);
  void DecideLeftClick(const Waiting& click, bool checkedForClick);
  void OpenWhenChecked(Waiting::Kind kind, int entry, const std::string& path);
  void OnMenuCommand(unsigned command);
  void OnReloadTimer();
  void FinishReload();
  void FinishSettled();
  void Finish(const Waiting& w);
  void Open(effect::OpenFolder::What what, const std::string& path, bool exists);
  void ExitProgram();
  void Close();
  void StartCompanion(const ProgramCommand& command);
  void SendShortcutRequest(const char* word);
  unsigned WaitMilliseconds(int n) const;

  TrayFacts& facts_;
  std::string programFolder_;
  std::string ownPath_;
  std::function<double()> secondsOfDay_;
  std::vector<TrayEffect> out_;

  FolderMenuState menu_;
  LauncherOutcome launcher_;
  TrayWaits waits_;
  bool started_ = false;
  bool firstStart_ = false;
  bool closing_ = false;
  // The favourites are first checked when the pointer first comes to the
  // icon: under Wine the first worker thread keeps its memory for the life
  // of the process, which an idle program that is never used should not pay.
  bool favouritesChecked_ = false;
  std::string browserAsked_;  // the program Browser.txt named at the last ask
  unsigned lastIconMessage_ = 0;
  bool menuAsked_ = false;  // "/Menu" before the start was done
  // One menu at a time: asked while the favourites' checks wait, armed for
  // the timer, or open.
  std::optional<MenuFrom> menuWaiting_;
  std::optional<MenuFrom> menuArmed_;
  std::optional<MenuFrom> menuOpen_;
  enum class AfterMenu { Nothing, CloseProgram, End } afterMenu_ = AfterMenu::Nothing;
};
