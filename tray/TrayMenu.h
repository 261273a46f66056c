#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "FolderMenu.h"

class SubfolderMenus;

// Appends the model's items to a menu. A submenu to be filled from a folder
// is made empty and handed to madeEmpty.
void AppendMenuItems(HMENU menu, const std::vector<MenuItem>& items,
                     const std::function<void(HMENU, const MenuItem&)>& madeEmpty);

// Where the menu pops up: beside the icon's place when it is known, else at
// the pointer; opened from the keyboard, with its first entry selected.
struct MenuPlace {
  std::optional<RECT> icon;
  bool firstSelected = false;
};

// The pop-up menu, built from the model each time it pops up. The command
// chosen, or 0 when none was. Folder submenus, when the menu has them, are
// filled by `subfolders` as they open.
UINT PopUpTrayMenu(HWND window, const FolderMenuState& menu, SubfolderMenus* subfolders,
                   const MenuPlace& place = {});
