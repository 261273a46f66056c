#pragma once

#include <windows.h>

#include "FolderMenu.h"

// The pop-up menu, built from the model each time it pops up, at the
// pointer. The command chosen (a MenuCommand), or 0 when none was.
UINT PopUpTrayMenu(HWND window, const FolderMenuState& menu);
