/*
 * Builds a pop-up menu from the menu model, shows it and returns the chosen command.
 * AppendMenuItems recurses into submenus whose children are known, and hands one that has a
 * folder, still empty, to a callback that registers it with SubfolderMenus. TrackPopupMenuEx runs
 * a message loop of its own, so the window keeps getting messages while PopUpTrayMenu has not yet
 * returned.
 */
#include "TrayMenu.h"

#include <string>

#include "Handles.h"
#include "SubfolderMenus.h"
#include "Wide.h"

void AppendMenuItems(HMENU menu, const std::vector<MenuItem>& items,
                     const std::function<void(HMENU, const MenuItem&)>& madeEmpty) {
  for (const MenuItem& item : items) {
    // Kept in a variable because dwTypeData only points at the text, which must live until
    // InsertMenuItemW has copied it.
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
      info.fState = (item.checked ? MFS_CHECKED : 0) | (item.enabled ? 0 : MFS_DISABLED) |
                    (item.isDefault ? MFS_DEFAULT : 0);
      if (item.kind == MenuItem::Submenu) {
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = CreatePopupMenu();
        if (item.folder.empty()) {
          AppendMenuItems(info.hSubMenu, item.children, madeEmpty);
        } else {
          madeEmpty(info.hSubMenu, item);
        }
      }
    }
    // The item count, taken as a position, puts the item at the end.
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
  }
}

UINT PopUpTrayMenu(HWND window, const FolderMenuState& menu, SubfolderMenus* subfolders,
                   const MenuPlace& place) {
  UniqueMenu popup(CreatePopupMenu());
  AppendMenuItems(popup.get(), MenuLayout(menu), [subfolders](HMENU made, const MenuItem& item) {
    if (subfolders) subfolders->Add(made, item.folder, item.command);
  });
  POINT at{};
  GetCursorPos(&at);
  // The menu's own loop takes the key: the first entry is selected.
  if (place.firstSelected) PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
  // Beside the icon, above or below it, never over it.
  TPMPARAMS beside{sizeof beside, place.icon.value_or(RECT{})};
  if (place.icon) at = {place.icon->left, place.icon->top};
  // TPM_RETURNCMD makes the call return the chosen command, or 0 when the menu is dismissed.
  // TPM_VERTICAL favours moving the menu up or down over moving it sideways to keep it clear of
  // the icon.
  const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | (place.icon ? TPM_VERTICAL : 0);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenuEx(popup.get(), flags, at.x, at.y, window, place.icon ? &beside : nullptr));
  // The menu closes properly only when the window next gets a message.
  PostMessageW(window, WM_NULL, 0, 0);
  return chosen;
}
