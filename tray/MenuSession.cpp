#include "MenuSession.h"

#include "TrayMenu.h"

MenuSession::MenuSession(HWND window, BackgroundService& service, const FolderMenuState& menu)
    : window_(window), service_(service), popup_(CreatePopupMenu()) {
  service_.SendListingsTo(this);
  AppendMenuItems(popup_.get(), MenuLayout(menu), [this](HMENU made, const MenuItem& item) {
    Add(made, item.folder, item.command);
  });
}

MenuSession::~MenuSession() {
  service_.SendListingsTo(nullptr);
  service_.KeepWorkerReady(false);
}

MenuChoice MenuSession::Run(const MenuPlace& place) {
  POINT at{};
  GetCursorPos(&at);
  // The menu's own loop takes the key: the first entry is selected.
  if (place.firstSelected) PostMessageW(window_, WM_KEYDOWN, VK_DOWN, 0);
  // Beside the icon, above or below it, never over it.
  TPMPARAMS beside{sizeof beside, place.icon.value_or(RECT{})};
  if (place.icon) at = {place.icon->left, place.icon->top};
  const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | (place.icon ? TPM_VERTICAL : 0);
  const auto chosen = static_cast<unsigned>(
      TrackPopupMenuEx(popup_.get(), flags, at.x, at.y, window_, place.icon ? &beside : nullptr));
  // The menu closes properly only when the window next gets a message.
  PostMessageW(window_, WM_NULL, 0, 0);
  MenuChoice choice{chosen, std::nullopt};
  choice.shellVerb = shellVerb_;
  if (chosen >= kCmdSubfolder && chosen - kCmdSubfolder < opened_.size()) {
    choice.subfolder = opened_[chosen - kCmdSubfolder];
  }
  return choice;
}

void MenuSession::Close() {
  closing_ = true;
  EndMenu();
}

bool MenuSession::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MENUSELECT:
      if (!context_) selected_ = {reinterpret_cast<HMENU>(lParam), LOWORD(wParam), HIWORD(wParam)};
      Selected(reinterpret_cast<HMENU>(lParam), LOWORD(wParam), HIWORD(wParam));
      return true;
    case WM_ENTERIDLE:
      // The menu is on screen: a worker is made ready now, so that no
      // listing waits for one to be made and the menu did not either.
      if (wParam == MSGF_MENU && !submenus_.empty()) service_.KeepWorkerReady(true);
      return true;
    case WM_INITMENUPOPUP:
      Opening(reinterpret_cast<HMENU>(wParam));
      return true;
    default:
      return false;
  }
}

void MenuSession::Add(HMENU submenu, const std::string& folder, unsigned openCommand) {
  Submenu& added = submenus_[submenu];
  added.folder = folder;
  added.openCommand = openCommand;
}

// An entry that opens a folder's submenu starts its listing.
void MenuSession::Selected(HMENU menu, UINT item, UINT flags) {
  if (!(flags & MF_POPUP) || flags == 0xFFFF) return;
  const auto found = submenus_.find(GetSubMenu(menu, static_cast<int>(item)));
  if (found != submenus_.end()) Read(found->second.folder);
}

void MenuSession::Read(const std::string& folder) {
  if (listings_.count(folder) != 0) return;
  listings_[folder] = Listing{};
  service_.ReadFolder(folder);
}

void MenuSession::FolderRead(const std::string& folder,
                             const std::optional<std::vector<std::string>>& subfolders) {
  const auto found = listings_.find(folder);
  if (found == listings_.end()) return;
  found->second.state = subfolders ? Listing::Listed : Listing::CannotRead;
  found->second.names = subfolders.value_or(std::vector<std::string>());
}

void MenuSession::FolderReadLate(const std::string& folder) {
  const auto found = listings_.find(folder);
  if (found != listings_.end() && found->second.state == Listing::Pending) {
    found->second.state = Listing::DoesNotAnswer;
  }
}

// The submenu is filled once its listing is in or its deadline passed.
// Meanwhile only the service's own answers are taken: the keys typed stay
// queued for the menu's loop, and whatever else comes waits for it too.
void MenuSession::Opening(HMENU menu) {
  const auto found = submenus_.find(menu);
  if (found == submenus_.end()) return;
  const std::string folder = found->second.folder;
  Read(folder);
  service_.WaitUntil(
      [this, &folder] { return closing_ || listings_[folder].state != Listing::Pending; });
  Submenu& submenu = found->second;
  const Listing& listing = listings_[folder];
  if (submenu.filled && submenu.shown == listing.state) return;
  // A listing that answered after its deadline is shown the next time.
  for (const HMENU inside : submenu.inside) Forget(inside);
  submenu.inside.clear();
  while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
  Fill(menu, submenu);
}

void MenuSession::Fill(HMENU menu, Submenu& submenu) {
  if (submenu.openCommand == 0 && kCmdSubfolder + opened_.size() <= kCmdLastSubfolder) {
    submenu.openCommand = static_cast<unsigned>(kCmdSubfolder + opened_.size());
    opened_.push_back(submenu.folder);
  }
  const Listing& listing = listings_[submenu.folder];
  AppendMenuItems(menu, SubfolderItems(listing, submenu.folder, submenu.openCommand),
                  [this, &submenu](HMENU made, const MenuItem& item) {
                    Add(made, item.folder, 0);
                    submenu.inside.push_back(made);
                  });
  submenu.filled = true;
  submenu.shown = listing.state;
}

void MenuSession::Forget(HMENU menu) {
  const auto found = submenus_.find(menu);
  if (found == submenus_.end()) return;
  const std::vector<HMENU> inside = std::move(found->second.inside);
  submenus_.erase(found);
  for (const HMENU each : inside) Forget(each);
}
