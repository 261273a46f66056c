#pragma once

#include <windows.h>

#include <string>

#include "GetSpecialFolders.h"
#include "ShortcutScript.h"
#include "WindowStep.h"

// Makes the script's shortcuts in the new Start Menu folder, and the desktop
// shortcut when wanted, through the shortcut component; logs them when all
// exist. The run then leaves through Finish, or fails when the log cannot be
// written.
Outcome CreateShortcuts(HWND owner, ShortcutScript& script, bool desktopLink,
                        const std::string& folderName, const SpecialFolders& folders);
