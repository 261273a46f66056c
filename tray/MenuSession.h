#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BackgroundService.h"
#include "ContextMenuRules.h"
#include "FolderMenu.h"
#include "Handles.h"
#include "MenuRightClick.h"
#include "ShellContextMenu.h"
#include "SubfolderListing.h"
#include "TrayEvents.h"

// Where the menu pops up: beside the icon's place when it is known, else at
// the pointer; opened from the keyboard, with its first entry selected.
struct MenuPlace {
  std::optional<RECT> icon;
  bool firstSelected = false;
};

// One open pop-up menu, from the moment it is built until it has returned:
// its submenus, its folders' listings, its "Open" numbers. Folder submenus
// are made empty, their listings asked of the background service when the
// pointer comes to their entry, and filled as they open; every menu lists
// afresh. Everything goes with the session.
class MenuSession : BackgroundService::Answers, MenuRightClick::Target {
 public:
  MenuSession(HWND window, BackgroundService& service, const FolderMenuState& menu);
  ~MenuSession() override;
  MenuSession(const MenuSession&) = delete;
  MenuSession& operator=(const MenuSession&) = delete;

  // Shows the menu until it is closed, the window answering throughout.
  MenuChoice Run(const MenuPlace& place);
  // Closes the menu as a click elsewhere would; Run returns nothing chosen.
  void Close();

  // The window's menu messages while the session runs: true when taken.
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // The shell's context menu on the entries that name an item, kept in
  // shell until the menu has closed (MenuChoice::shellVerb).
  void OfferContextMenus(ShellContextMenus& shell, const FolderMenuState& menu);
  // Taken before OnMessage: the answer when the message was the context menu's.
  std::optional<LRESULT> ContextMenuMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct Submenu {
    std::string folder;
    unsigned openCommand = 0;
    bool filled = false;
    Listing::State shown = Listing::Pending;
    std::vector<HMENU> inside;  // the submenus of its subfolders
  };

  void FolderRead(const std::string& folder,
                  const std::optional<std::vector<std::string>>& subfolders) override;
  void FolderReadLate(const std::string& folder) override;

  void Add(HMENU submenu, const std::string& folder, unsigned openCommand);
  void Selected(HMENU menu, UINT item, UINT flags);
  void Opening(HMENU submenu);
  void Read(const std::string& folder);
  void Fill(HMENU menu, Submenu& submenu);
  void Forget(HMENU menu);

  HWND window_;
  BackgroundService& service_;
  UniqueMenu popup_;
  bool closing_ = false;
  std::map<HMENU, Submenu> submenus_;
  std::map<std::string, Listing> listings_;
  std::vector<std::string> opened_;  // by command, from kCmdSubfolder

  // Context menus (MenuSessionContextMenu.cpp) ----------------------------------------
  struct ContextAsked {
    ContextItem item;
    POINT at{};
    bool extended = false;
  };
  bool RightReleased(HMENU menu, int position, POINT at) override;
  bool ContextKey() override;
  bool AskContextMenu(HMENU menu, int position, POINT at);
  std::optional<ContextItem> EntryItem(HMENU menu, int position) const;
  void ShowContextMenu();
  bool ItemAnswers(const ContextItem& item);
  ItemFacts FactsOf(const ContextItem& item, bool checked) const;

  ShellContextMenus* shell_ = nullptr;
  const FolderMenuState* model_ = nullptr;
  std::optional<MenuRightClick> rightClick_;
  // The entry selected last (WM_MENUSELECT), for the keys.
  struct Selection {
    HMENU menu = nullptr;
    UINT item = 0;
    UINT flags = 0;
  } selected_;
  // From the ask until the context menu has closed.
  std::optional<ContextAsked> context_;
  bool shellVerb_ = false;
};
