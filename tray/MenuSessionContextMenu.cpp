// The open menu's context menus: which entry the right button or the keys
// came to, whether its item answers, and the shell's menu over the open one.
#include "MenuSession.h"
#include "PrivateMessages.h"

void MenuSession::OfferContextMenus(ShellContextMenus& shell) {
  shell_ = &shell;
  shell.Forget();
  rightClick_.emplace(static_cast<MenuRightClick::Target&>(*this));
}

bool MenuSession::RightReleased(HMENU menu, int position, POINT at) {
  return AskContextMenu(menu, position, at);
}

bool MenuSession::ContextKey() {
  if (selected_.menu == nullptr || selected_.flags == 0xFFFF) return false;
  int position = static_cast<int>(selected_.item);
  if (!(selected_.flags & MF_POPUP)) {
    // Not a submenu's entry: the item is its command.
    position = -1;
    for (int i = 0, count = GetMenuItemCount(selected_.menu); i < count; ++i) {
      if (GetMenuItemID(selected_.menu, i) == selected_.item) position = i;
    }
  }
  RECT entry{};
  if (position < 0 || !GetMenuItemRect(nullptr, selected_.menu, position, &entry)) return false;
  return AskContextMenu(selected_.menu, position,
                        {entry.left + (entry.bottom - entry.top), entry.bottom});
}

// Shown from the window's next message, so the filter has given the menu's
// loop its answer first.
bool MenuSession::AskContextMenu(HMENU menu, int position, POINT at) {
  if (context_ || closing_) return false;
  const std::optional<ContextItem> item = EntryItem(menu, position);
  if (!item) return false;
  context_ = ContextAsked{*item, at, GetKeyState(VK_SHIFT) < 0};
  PostMessageW(window_, kContextMenuMessage, 0, 0);
  return true;
}

std::optional<ContextItem> MenuSession::EntryItem(HMENU menu, int position) const {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
  if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) ||
      (info.fType & MFT_SEPARATOR)) {
    return std::nullopt;
  }
  // A file's entry: its number names it.
  if (info.hSubMenu == nullptr && info.wID >= kCmdSubfolder &&
      info.wID - kCmdSubfolder < opened_.size() && opened_[info.wID - kCmdSubfolder].file) {
    return ContextItem{ContextItem::File, opened_[info.wID - kCmdSubfolder].path};
  }
  const auto submenu = submenus_.find(info.hSubMenu);
  return ContextItemOf(model_, info.wID, submenu != submenus_.end() ? submenu->second.folder : "");
}

std::optional<LRESULT> MenuSession::ContextMenuMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (shell_ == nullptr) return std::nullopt;
  if (message == kContextMenuMessage) {
    ShowContextMenu();
    return 0;
  }
  return shell_->OnMessage(message, wParam, lParam);
}

// A verb chosen closes the open menu too; it is carried out after both.
void MenuSession::ShowContextMenu() {
  if (!context_) return;
  const ContextAsked asked = *context_;
  const bool answers = ItemAnswers(asked.item);
  if (!closing_) {
    if (!answers) {
      ShellContextMenus::ShowDoesNotAnswer(window_, asked.at);
    } else if (shell_->Show(window_, asked.item, asked.at, asked.extended)) {
      shellVerb_ = true;
      EndMenu();
    }
  }
  context_.reset();
}

ItemFacts MenuSession::FactsOf(const ContextItem& item, bool checked) const {
  ItemFacts facts;
  const auto listing = listings_.find(item.path);
  if (listing != listings_.end()) facts.listing = listing->second.state;
  for (const auto& [folder, read] : listings_) {
    if (read.state != Listing::Listed) continue;
    for (const std::string& name : read.names) {
      if (SubfolderPath(folder, name) == item.path) facts.listedHere = true;
    }
    for (const ListedFile& file : read.files) {
      if (SubfolderPath(folder, file.name) == item.path) facts.listedHere = true;
    }
  }
  if (checked) facts.check = service_.Folders().Of(item.path);
  return facts;
}

// Asked of the service, never of the folder itself: the window answers
// meanwhile, and a check that hangs is answered at its deadline.
bool MenuSession::ItemAnswers(const ContextItem& item) {
  if (item.kind == ContextItem::SystemFolder) return true;
  bool checked = false;
  for (;;) {
    switch (AnswerOf(FactsOf(item, checked))) {
      case ItemAnswer::Ask:
        return true;
      case ItemAnswer::DoesNotAnswer:
        return false;
      case ItemAnswer::Check:
        service_.CheckFolder(item.path);
        checked = true;
        break;
      case ItemAnswer::Wait:
        service_.WaitUntil(
            [&] { return closing_ || AnswerOf(FactsOf(item, checked)) != ItemAnswer::Wait; });
        if (closing_) return false;
        break;
    }
  }
}
