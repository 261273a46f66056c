#include "MenuSession.h"

#include "Dpi.h"
#include "TrayMenu.h"

namespace {
// Wine draws no themed menus, whatever its theme says.
bool MenusThemed() {
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr) return false;
  const HMODULE theme = LoadLibraryW(L"uxtheme.dll");
  const auto active = theme ? reinterpret_cast<BOOL(WINAPI*)()>(
                                  reinterpret_cast<void*>(GetProcAddress(theme, "IsThemeActive")))
                            : nullptr;
  return active != nullptr && active();
}

// A 32-bit premultiplied bitmap of the icon, as a themed menu shows it.
HBITMAP PremultipliedBitmap(HICON icon, int size) {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = size;
  format.bmiHeader.biHeight = -size;  // top-down
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HDC dc = CreateCompatibleDC(nullptr);
  if (bitmap == nullptr || dc == nullptr) {
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    return nullptr;
  }
  const HGDIOBJ before = SelectObject(dc, bitmap);
  DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  auto* pixels = static_cast<DWORD*>(bits);
  const int count = size * size;
  bool alpha = false;
  for (int i = 0; i < count && !alpha; ++i) alpha = (pixels[i] >> 24) != 0;
  if (!alpha) {
    // An icon of colours and a mask: opaque wherever the mask lets it show.
    std::vector<DWORD> colours(pixels, pixels + count);
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_MASK);
    for (int i = 0; i < count; ++i) {
      pixels[i] = (pixels[i] & 0xFFFFFF) == 0 ? (colours[i] | 0xFF000000u) : 0;
    }
  }
  SelectObject(dc, before);
  DeleteDC(dc);
  return bitmap;
}

BOOL CALLBACK Repaint(HWND window, LPARAM) {
  wchar_t name[8] = {};
  if (GetClassNameW(window, name, 8) && std::wstring_view(name) == L"#32768") {
    InvalidateRect(window, nullptr, TRUE);
  }
  return TRUE;
}
}  // namespace

MenuSession::MenuSession(HWND window, BackgroundService& service, const FolderMenuState& menu)
    : window_(window), service_(service), model_(menu), popup_(CreatePopupMenu()) {
  service_.SendListingsTo(this);
  if (model_.icons) {
    bitmaps_ = ChooseMenuBitmap(MenusThemed());
    iconSize_ = MetricForDpi(SM_CXSMICON, WindowDpi(window_));
  }
  AppendMenuItems(
      popup_.get(), MenuLayout(model_),
      [this](HMENU made, const MenuItem& item) { Add(made, item.folder, item.command); },
      [this](HMENU in, const MenuItem& item, MENUITEMINFOW& info) {
        Decorate(in, item, info, &model_);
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
  MenuChoice choice{chosen, std::nullopt, std::nullopt};
  choice.shellVerb = shellVerb_;
  if (chosen >= kCmdSubfolder && chosen - kCmdSubfolder < opened_.size()) {
    const Opened& opened = opened_[chosen - kCmdSubfolder];
    (opened.file ? choice.file : choice.subfolder) = opened.path;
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
      if (wParam == MSGF_MENU) AskIcons();
      return true;
    case WM_INITMENUPOPUP:
      Opening(reinterpret_cast<HMENU>(wParam));
      return true;
    case WM_MEASUREITEM:
      return Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_DRAWITEM:
      return Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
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
  service_.ReadFolder(folder, model_.files);
}

void MenuSession::FolderRead(const std::string& folder,
                             const std::optional<FolderContents>& contents) {
  const auto found = listings_.find(folder);
  if (found == listings_.end()) return;
  found->second.state = contents ? Listing::Listed : Listing::CannotRead;
  if (contents) {
    found->second.names = contents->folders;
    found->second.files = contents->files;
    found->second.ownIcons = contents->ownIcons;
  }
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
  EntriesGone(menu);
  while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
  Fill(menu, submenu);
}

// A number of its own for what an entry opens; 0 once they are all given.
unsigned MenuSession::Number(const std::string& path, bool file) {
  if (kCmdSubfolder + opened_.size() > kCmdLastSubfolder) return 0;
  opened_.push_back({path, file});
  return static_cast<unsigned>(kCmdSubfolder + opened_.size() - 1);
}

void MenuSession::Fill(HMENU menu, Submenu& submenu) {
  if (submenu.openCommand == 0) submenu.openCommand = Number(submenu.folder, false);
  const Listing& listing = listings_[submenu.folder];
  std::vector<MenuItem> items = SubfolderItems(listing, submenu.folder, submenu.openCommand);
  for (MenuItem& item : items) {
    if (!item.file.empty()) item.command = Number(item.file, true);
  }
  AppendMenuItems(
      menu, items,
      [this, &submenu](HMENU made, const MenuItem& item) {
        Add(made, item.folder, 0);
        submenu.inside.push_back(made);
      },
      [this](HMENU in, const MenuItem& item, MENUITEMINFOW& info) {
        Decorate(in, item, info, nullptr);
      });
  submenu.filled = true;
  submenu.shown = listing.state;
}

// Icons ---------------------------------------------------------------------------------

void MenuSession::Decorate(HMENU menu, const MenuItem& item, MENUITEMINFOW& info,
                           const FolderMenuState* model) {
  if (!model_.icons) return;
  const std::optional<IconAsk> ask = ::IconOf(item, model);
  if (!ask) return;
  iconEntries_.push_back({*ask, menu, static_cast<UINT>(GetMenuItemCount(menu))});
  info.fMask |= MIIM_BITMAP | MIIM_DATA;
  info.dwItemData = iconEntries_.size();
  info.hbmpItem =
      bitmaps_ == MenuBitmap::DrawnOnRequest ? HBMMENU_CALLBACK : BitmapOf(iconEntries_.back());
}

// Once the menu is on screen, so that it comes as fast as one without icons:
// the kinds' icons first, known without the disk; then what needs its file.
void MenuSession::AskIcons() {
  std::vector<IconAsk> kinds, own;
  for (std::size_t& i = iconsAsked_; i < iconEntries_.size(); ++i) {
    const IconAsk& ask = iconEntries_[i].ask;
    if (places_.count(ask.path) != 0) continue;
    places_[ask.path] = Place{};
    if (ask.how != IconAsk::ByName) kinds.push_back(GenericOf(ask));
    if (ask.how != IconAsk::ByAttributes) own.push_back(ask);
  }
  service_.FindIcons(std::move(kinds));
  service_.FindIcons(std::move(own));
}

void MenuSession::IconsFound(const std::vector<IconAsk>& asked, std::vector<FoundIcon>& found) {
  bool changed = false;
  for (std::size_t i = 0; i < asked.size() && i < found.size(); ++i) {
    if (found[i].icon) icons_.emplace(found[i].index, std::move(found[i].icon));
    const auto place = places_.find(asked[i].path);
    const bool own = asked[i].how != IconAsk::ByAttributes;
    if (found[i].index < 0 || place == places_.end() || (place->second.own && !own)) continue;
    place->second = {found[i].index, own};
    changed = true;
  }
  if (!changed) return;
  if (bitmaps_ == MenuBitmap::Premultiplied) {
    for (IconEntry& entry : iconEntries_) {
      if (entry.menu == nullptr) continue;
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_BITMAP;
      info.hbmpItem = BitmapOf(entry);
      if (info.hbmpItem) SetMenuItemInfoW(entry.menu, entry.position, TRUE, &info);
    }
  }
  // The menus on screen show the icons as they come in.
  EnumThreadWindows(GetCurrentThreadId(), Repaint, 0);
}

HICON MenuSession::IconOf(const IconEntry& entry) const {
  const auto place = places_.find(entry.ask.path);
  if (place == places_.end()) return nullptr;
  const auto icon = icons_.find(place->second.index);
  return icon == icons_.end() ? nullptr : icon->second.get();
}

HBITMAP MenuSession::BitmapOf(const IconEntry& entry) {
  const HICON icon = IconOf(entry);
  if (icon == nullptr) return nullptr;
  UniqueBitmap& bitmap = made_[places_[entry.ask.path].index];
  if (!bitmap) bitmap.reset(PremultipliedBitmap(icon, iconSize_));
  return bitmap.get();
}

const MenuSession::IconEntry* MenuSession::EntryOf(ULONG_PTR data) const {
  return data >= 1 && data <= iconEntries_.size() ? &iconEntries_[data - 1] : nullptr;
}

bool MenuSession::Measure(MEASUREITEMSTRUCT& item) const {
  if (item.CtlType != ODT_MENU || EntryOf(item.itemData) == nullptr) return false;
  item.itemWidth = static_cast<UINT>(iconSize_);
  item.itemHeight = static_cast<UINT>(iconSize_);
  return true;
}

bool MenuSession::Draw(const DRAWITEMSTRUCT& item) const {
  const IconEntry* entry = item.CtlType == ODT_MENU ? EntryOf(item.itemData) : nullptr;
  if (entry == nullptr) return false;
  if (const HICON icon = IconOf(*entry)) {
    const RECT& r = item.rcItem;
    DrawIconEx(item.hDC, r.left + (r.right - r.left - iconSize_) / 2,
               r.top + (r.bottom - r.top - iconSize_) / 2, icon, iconSize_, iconSize_, 0, nullptr,
               DI_NORMAL);
  }
  return true;
}

// A refilled menu's old positions now hold other entries, and a destroyed
// menu's handle may be given to another.
void MenuSession::EntriesGone(HMENU menu) {
  for (IconEntry& entry : iconEntries_) {
    if (entry.menu == menu) entry.menu = nullptr;
  }
}

void MenuSession::Forget(HMENU menu) {
  EntriesGone(menu);
  const auto found = submenus_.find(menu);
  if (found == submenus_.end()) return;
  const std::vector<HMENU> inside = std::move(found->second.inside);
  submenus_.erase(found);
  for (const HMENU each : inside) Forget(each);
}
