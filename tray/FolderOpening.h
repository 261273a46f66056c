#pragma once

#include <string>

#include "Launcher.h"

// Opening what the menu and a left click name, or saying why it could not
// be: each answer and message written once.

// A favourite's folder, once its check has answered: opened (by its path
// upper-cased) when it exists, reported otherwise.
void OpenFavourite(const LauncherPrefix& prefix, const std::string& path, bool exists);

// A drive root, once its check has answered.
void OpenDrive(const LauncherPrefix& prefix, const std::string& root, bool exists);

// A folder chosen in a subfolder submenu, once its check has answered.
void OpenSubfolder(const LauncherPrefix& prefix, const std::string& path, bool exists);

// A file chosen in a submenu, once its check has answered: opened as
// Explorer opens it (its default verb: a document in its program, a
// shortcut's target, a program started), in its own folder.
void OpenFile(const std::string& path, bool exists);

// Control Panel and the others, through a folder of that name in the
// temporary folder; My Computer through the file manager.
void OpenSystemFolder(const char* name);
void OpenMyComputer();
