#pragma once

#include <string>

#include "FolderMenu.h"
#include "Launcher.h"

// Opening what the menu and a left click name, or saying why it could not
// be: each answer and message written once.

void ShowCritical(const std::string& text, const std::string& title);
// A file the program needs is not in its folder.
void ShowFileMissing(const std::string& name);
// A start that failed where no message of its own is given.
void ShowNotStarted(const std::string& program);

// A favourite's folder, once its check has answered: opened (by its path
// upper-cased) when it exists, reported otherwise. The entry, while it still
// names that path, takes the answer.
void OpenFavourite(FolderMenuState& menu, const LauncherPrefix& prefix, int entry,
                   const std::string& path, bool exists);

// A drive root, once its check has answered.
void OpenDrive(const LauncherPrefix& prefix, const std::string& root, bool exists);

// A folder chosen in a subfolder submenu, once its check has answered.
void OpenSubfolder(const LauncherPrefix& prefix, const std::string& path, bool exists);

// Control Panel and the others, through a folder of that name in the
// temporary folder; My Computer through the file manager.
void OpenSystemFolder(const char* name);
void OpenMyComputer();
