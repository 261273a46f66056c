#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "FolderMenu.h"

// What an open menu adds to an item before it goes in: its icon.
using ItemDecoration = std::function<void(HMENU, const MenuItem&, MENUITEMINFOW&)>;

// Appends the model's items to a menu. A submenu to be filled from a folder
// is made empty and, once it is in the menu, handed to madeEmpty.
void AppendMenuItems(HMENU menu, const std::vector<MenuItem>& items,
                     const std::function<void(HMENU, const MenuItem&)>& madeEmpty,
                     const ItemDecoration& decorate = {});
