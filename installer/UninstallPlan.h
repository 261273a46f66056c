#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the uninstaller removes, read from Instal.log: the shortcuts and the
// Start Menu folder the installer logged, its entry in the list of installed
// programs, and the product's own files in the program folder.

// The log line that names the entry in the list of installed programs, a
// key under the current user's hive.
inline constexpr std::string_view kUninstallKeyTag = "<UninstallKey";
inline constexpr std::string_view kUninstallKeyParent =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Every file the product puts or makes in its program folder, the
// uninstaller's own file aside (it goes last, by the erase batch).
inline constexpr const char* kInstalledFiles[] = {
    "Vantrel.exe", "Caddel.exe",  "Stkit432.dll", "Welcome.exe", "Readme.txt",
    "Welcome.lst", "Vantrel.ini", "Browser.txt",  "Quotes",      "NewIcon",
    "Amended",     "KillTimer",   "Instal.log"};
inline constexpr char kUninstallerName[] = "Uninstal.exe";

struct UninstallPlan {
  std::string startMenuFolder;              // empty when the log names none to follow
  std::vector<std::string> startMenuLinks;  // full paths, inside that folder
  std::string desktopLink;                  // full path; empty when none
  std::string uninstallKey;                 // under the current user's hive; empty when none
  std::vector<std::string> refused;         // log values that would lead elsewhere
};

// Nothing unless the log is intact (its check line fits its caption and
// size). A link is followed only inside its logged folder, and only as a
// ".lnk" file; a folder only when its path is whole (a drive or a share)
// with no part that climbs up; a key only directly under the parent above.
// Where a value occurs twice, the last counts; links add up.
std::optional<UninstallPlan> ReadUninstallPlan(std::string_view log);

// The entry's key name for a program folder: one per folder, so copies in
// two folders are two entries.
std::string UninstallKeyFor(std::string_view programFolder);
