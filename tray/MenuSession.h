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
#include "MenuIcons.h"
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
  void OfferContextMenus(ShellContextMenus& shell);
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
                  const std::optional<FolderContents>& contents) override;
  void FolderReadLate(const std::string& folder) override;
  void IconsFound(const std::vector<IconAsk>& asked, std::vector<FoundIcon>& found) override;

  void Add(HMENU submenu, const std::string& folder, unsigned openCommand);
  void Selected(HMENU menu, UINT item, UINT flags);
  void Opening(HMENU submenu);
  void Read(const std::string& folder);
  void Fill(HMENU menu, Submenu& submenu);
  unsigned Number(const std::string& path, bool file);
  void Forget(HMENU menu);

  // Icons: each entry that shows one, by its item data less one; by path the
  // icon's place in the system's list (its kind's until its own is in); each
  // distinct icon made once a menu, and for a themed menu its bitmap.
  struct IconEntry {
    IconAsk ask;
    HMENU menu = nullptr;
    UINT position = 0;
  };
  struct Place {
    int index = -1;
    bool own = false;
  };
  void Decorate(HMENU menu, const MenuItem& item, MENUITEMINFOW& info,
                const FolderMenuState* model);
  void AskIcons();
  HICON IconOf(const IconEntry& entry) const;
  HBITMAP BitmapOf(const IconEntry& entry);
  bool Measure(MEASUREITEMSTRUCT& item) const;
  bool Draw(const DRAWITEMSTRUCT& item) const;
  const IconEntry* EntryOf(ULONG_PTR data) const;
  void EntriesGone(HMENU menu);

  HWND window_;
  BackgroundService& service_;
  const FolderMenuState model_;
  MenuBitmap bitmaps_ = MenuBitmap::DrawnOnRequest;
  int iconSize_ = 16;
  std::vector<IconEntry> iconEntries_;
  std::size_t iconsAsked_ = 0;  // the entries whose icons were asked for
  std::map<std::string, Place> places_;
  std::map<int, UniqueIcon> icons_;
  std::map<int, UniqueBitmap> made_;
  UniqueMenu popup_;
  bool closing_ = false;
  std::map<HMENU, Submenu> submenus_;
  std::map<std::string, Listing> listings_;
  // What each number from kCmdSubfolder opens: a folder, or a file.
  struct Opened {
    std::string path;
    bool file = false;
  };
  std::vector<Opened> opened_;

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
