#pragma once

#include <windows.h>

#include <optional>

#include "FolderMenu.h"

// Where the menu pops up: beside the icon's place when it is known, else at
// the pointer; opened from the keyboard, with its first entry selected.
struct MenuPlace {
  std::optional<RECT> icon;
  bool firstSelected = false;
};

// The pop-up menu, built from the model each time it pops up. The command
// chosen (a MenuCommand), or 0 when none was.
UINT PopUpTrayMenu(HWND window, const FolderMenuState& menu, const MenuPlace& place = {});
