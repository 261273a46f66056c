/*
 * Fills the submenus of a pop-up menu from folder listings read in the background. Selecting or
 * opening a submenu starts the read, the answers change the shared listings_, and Opening waits
 * for a state other than Pending before Fill builds the items. Fill registers the submenus it
 * makes through Add, so the same path runs again one level deeper. Submenus are keyed by menu
 * handle and listings by path, so two submenus of one folder share one listing.
 */
#include "SubfolderMenus.h"

#include "TrayMenu.h"

void SubfolderMenus::Add(HMENU submenu, const std::string& folder, unsigned openCommand) {
  submenus_[submenu] = Submenu{folder, openCommand};
}

void SubfolderMenus::Selected(HMENU menu, UINT item, UINT flags) {
  // Only with MF_POPUP is item a position, as GetSubMenu needs. 0xFFFF tells that the menu closed;
  // it contains the MF_POPUP bit, so it needs its own test.
  if (!(flags & MF_POPUP) || flags == 0xFFFF) return;
  const auto found = submenus_.find(GetSubMenu(menu, static_cast<int>(item)));
  if (found != submenus_.end()) Read(found->second.folder);
}

void SubfolderMenus::Read(const std::string& folder) {
  if (listings_.count(folder) != 0) return;
  // Entered as Pending before the service is asked, so that the answer finds its entry and a
  // second call for this folder returns early.
  listings_[folder] = Listing{};
  service_.ReadFolder(folder);
}

void SubfolderMenus::FolderRead(const std::string& folder,
                                const std::optional<std::vector<std::string>>& subfolders) {
  const auto found = listings_.find(folder);
  if (found == listings_.end()) return;
  // Taken in any state, so an answer that comes after the deadline still replaces DoesNotAnswer.
  found->second.state = subfolders ? Listing::Listed : Listing::CannotRead;
  found->second.names = subfolders.value_or(std::vector<std::string>());
}

void SubfolderMenus::FolderReadLate(const std::string& folder) {
  const auto found = listings_.find(folder);
  if (found != listings_.end() && found->second.state == Listing::Pending) {
    found->second.state = Listing::DoesNotAnswer;
  }
}

// Only the window's own messages are taken here, the service's answers and
// its tick among them; input stays queued for the menu's loop. Messages sent
// from elsewhere are answered by every look into the queue.
void SubfolderMenus::WaitForListing(const std::string& folder) {
  const auto pending = [this, &folder] {
    return listings_[folder].state == Listing::Pending && IsWindow(window_);
  };
  while (pending()) {
    MSG message;
    while (pending() && PeekMessageW(&message, window_, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&message);
    }
    // The 10 ms limit makes the loop look at the listing and the window again even when nothing
    // new arrives.
    if (pending()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void SubfolderMenus::Opening(HMENU menu) {
  const auto found = submenus_.find(menu);
  if (found == submenus_.end()) return;
  // Copied, because the wait dispatches messages and found may not be valid after them.
  const std::string folder = found->second.folder;
  Read(folder);
  WaitForListing(folder);
  // The window may have gone meanwhile, and the menu with it.
  const auto still = submenus_.find(menu);
  if (still == submenus_.end()) return;
  Submenu& submenu = still->second;
  const Listing& listing = listings_[folder];
  // A submenu filled as DoesNotAnswer whose listing is now Listed is built again; one with an
  // unchanged state is left alone.
  if (submenu.filled && submenu.shown == listing.state) return;
  // A listing that answered after its deadline is shown the next time.
  for (const HMENU inside : submenu.inside) Forget(inside);
  // DeleteMenu also destroys the submenus inside, so their entries go first: a handle the system
  // uses again must not lead to an old folder.
  submenu.inside.clear();
  while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
  Fill(menu, submenu);
}

void SubfolderMenus::Fill(HMENU menu, Submenu& submenu) {
  // The number is given at the first fill and kept at later ones. The third one given is
  // kCmdSubfolder + 2 and stands for opened_[2].
  if (submenu.openCommand == 0 && kCmdSubfolder + opened_.size() <= kCmdLastSubfolder) {
    submenu.openCommand = static_cast<unsigned>(kCmdSubfolder + opened_.size());
    opened_.push_back(submenu.folder);
  }
  const Listing& listing = listings_[submenu.folder];
  AppendMenuItems(menu, SubfolderItems(listing, submenu.folder, submenu.openCommand),
                  [this, &submenu](HMENU made, const MenuItem& item) {
                    // Add inserts into submenus_ while submenu refers to an element there; a
                    // std::map keeps such references valid.
                    Add(made, item.folder, 0);
                    submenu.inside.push_back(made);
                  });
  submenu.filled = true;
  submenu.shown = listing.state;
}

void SubfolderMenus::Forget(HMENU menu) {
  const auto found = submenus_.find(menu);
  if (found == submenus_.end()) return;
  // Moved out first, since the erase destroys the list that the recursion walks.
  const std::vector<HMENU> inside = std::move(found->second.inside);
  submenus_.erase(found);
  for (const HMENU each : inside) Forget(each);
}

std::optional<std::string> SubfolderMenus::FolderOf(unsigned command) const {
  // The lower bound is tested first, as the unsigned subtraction would wrap below it.
  if (command < kCmdSubfolder || command - kCmdSubfolder >= opened_.size()) return std::nullopt;
  return opened_[command - kCmdSubfolder];
}
