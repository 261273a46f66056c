/*
 * Turns a list of menu items into Win32 menu entries. Submenus whose children are already listed
 * are filled by recursion, while submenus to be read from a folder go in empty and are handed to
 * madeEmpty. Separators skip captions, states and decoration.
 */
#include "TrayMenu.h"

#include <string>

#include "Handles.h"
#include "Wide.h"

void AppendMenuItems(HMENU menu, const std::vector<MenuItem>& items,
                     const std::function<void(HMENU, const MenuItem&)>& madeEmpty,
                     const ItemDecoration& decorate) {
  for (const MenuItem& item : items) {
    const std::wstring caption = Wide(item.caption);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    UniqueMenu submenu;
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
        submenu.reset(CreatePopupMenu());
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = submenu.get();
        if (item.folder.empty()) {
          // The children go in before this submenu hangs in its parent, so madeEmpty can run for a
          // nested folder while the outer menu is still detached.
          AppendMenuItems(submenu.get(), item.children, madeEmpty, decorate);
        }
      }
      if (decorate) decorate(menu, item, info);
    }
    // When the insert fails, the submenu still belongs to the UniqueMenu, which destroys it on
    // leaving this pass; the remaining items are still tried.
    if (!InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info)) continue;
    // The menu owns it now, and destroys it with itself.
    const HMENU inserted = submenu.release();
    if (inserted != nullptr && !item.folder.empty()) madeEmpty(inserted, item);
  }
}
