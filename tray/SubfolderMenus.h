#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BackgroundService.h"
#include "SubfolderMenu.h"

// The subfolder submenus of one open pop-up menu: each made empty, its
// folder's listing asked of the background service when the pointer comes
// to its entry, and filled when it opens. Everything is let go with the
// menu: a later menu lists afresh.
class SubfolderMenus {
 public:
  SubfolderMenus(HWND window, BackgroundService& service) : window_(window), service_(service) {}
  ~SubfolderMenus() { service_.KeepWorkerReady(false); }
  SubfolderMenus(const SubfolderMenus&) = delete;
  SubfolderMenus& operator=(const SubfolderMenus&) = delete;

  // An empty submenu that lists folder; "Open" in it carries openCommand,
  // or a number of its own when that is 0.
  void Add(HMENU submenu, const std::string& folder, unsigned openCommand);

  // WM_ENTERIDLE: the menu is on screen. A worker is made ready now, so that
  // no listing waits for one to be made and the menu did not either.
  void Shown() { service_.KeepWorkerReady(true); }

  // WM_MENUSELECT: an entry that opens a folder's submenu starts its listing.
  void Selected(HMENU menu, UINT item, UINT flags);
  // WM_INITMENUPOPUP: the submenu is filled, once its listing is in or its
  // deadline passed; the window answers meanwhile.
  void Opening(HMENU submenu);

  void FolderRead(const std::string& folder,
                  const std::optional<std::vector<std::string>>& subfolders);
  void FolderReadLate(const std::string& folder);

  // The folder a subfolder's "Open" or "More ..." opens.
  std::optional<std::string> FolderOf(unsigned command) const;

 private:
  struct Submenu {
    std::string folder;
    unsigned openCommand = 0;
    bool filled = false;
    Listing::State shown = Listing::Pending;
    std::vector<HMENU> inside;  // the submenus of its subfolders
  };

  void Read(const std::string& folder);
  void WaitForListing(const std::string& folder);
  void Fill(HMENU menu, Submenu& submenu);
  void Forget(HMENU menu);

  HWND window_;
  BackgroundService& service_;
  std::map<HMENU, Submenu> submenus_;
  std::map<std::string, Listing> listings_;
  std::vector<std::string> opened_;  // by command, from kCmdSubfolder
};
