#pragma once

#include <windows.h>

#include <string>

#include "GetSpecialFolders.h"
#include "ShortcutScript.h"

// Makes the script's shortcuts in the new Start Menu folder, and the desktop
// shortcut when wanted, through the shortcut component; logs them when all
// exist and leaves through Finish either way.
[[noreturn]] void CreateShortcuts(HWND owner, ShortcutScript& script, bool desktopLink,
                                  const std::string& folderName, const SpecialFolders& folders);
