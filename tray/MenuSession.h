#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BackgroundService.h"
#include "FolderMenu.h"
#include "Handles.h"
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
class MenuSession : BackgroundService::Answers {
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

  void Add(HMENU submenu, const std::string& folder, unsigned openCommand);
  void Selected(HMENU menu, UINT item, UINT flags);
  void Opening(HMENU submenu);
  void Read(const std::string& folder);
  void Fill(HMENU menu, Submenu& submenu);
  unsigned Number(const std::string& path, bool file);
  void Forget(HMENU menu);

  HWND window_;
  BackgroundService& service_;
  UniqueMenu popup_;
  bool closing_ = false;
  std::map<HMENU, Submenu> submenus_;
  std::map<std::string, Listing> listings_;
  bool files_;
  // What each number from kCmdSubfolder opens: a folder, or a file.
  struct Opened {
    std::string path;
    bool file = false;
  };
  std::vector<Opened> opened_;
};
