#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "FolderMenu.h"

class SubfolderMenus;

// Appends the model's items to a menu. A submenu to be filled from a folder
// is made empty and handed to madeEmpty.
void AppendMenuItems(HMENU menu, const std::vector<MenuItem>& items,
                     const std::function<void(HMENU, const MenuItem&)>& madeEmpty);

// The pop-up menu, built from the model each time it pops up, at the
// pointer. The command chosen, or 0 when none was. Folder submenus, when
// the menu has them, are filled by `subfolders` as they open.
UINT PopUpTrayMenu(HWND window, const FolderMenuState& menu, SubfolderMenus* subfolders);
