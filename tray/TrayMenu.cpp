#include "TrayMenu.h"

#include <string>
#include <vector>

#include "Handles.h"
#include "Wide.h"

namespace {
void AppendItems(HMENU menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    const std::wstring caption = Wide(item.caption);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    if (item.kind == MenuItem::Separator) {
      info.fMask = MIIM_FTYPE;
      info.fType = MFT_SEPARATOR;
    } else {
      info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
      info.dwTypeData = const_cast<wchar_t*>(caption.c_str());
      info.wID = item.command;
      info.fState = (item.checked ? MFS_CHECKED : 0) | (item.enabled ? 0 : MFS_DISABLED);
      if (item.kind == MenuItem::Submenu) {
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = CreatePopupMenu();
        AppendItems(info.hSubMenu, item.children);
      }
    }
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
  }
}
}  // namespace

UINT PopUpTrayMenu(HWND window, const FolderMenuState& menu, const MenuPlace& place) {
  UniqueMenu popup(CreatePopupMenu());
  AppendItems(popup.get(), MenuLayout(menu));
  POINT at{};
  GetCursorPos(&at);
  // The menu's own loop takes the key: the first entry is selected.
  if (place.firstSelected) PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
  // Beside the icon, above or below it, never over it.
  TPMPARAMS beside{sizeof beside, place.icon.value_or(RECT{})};
  if (place.icon) at = {place.icon->left, place.icon->top};
  const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | (place.icon ? TPM_VERTICAL : 0);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenuEx(popup.get(), flags, at.x, at.y, window, place.icon ? &beside : nullptr));
  // The menu closes properly only when the window next gets a message.
  PostMessageW(window, WM_NULL, 0, 0);
  return chosen;
}
