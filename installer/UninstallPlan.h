#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Unicode.h"

// What the uninstaller removes, read from Instal.log: the shortcuts and the
// Start Menu folder the installer logged, its entry in the list of installed
// programs, and the product's own files in the program folder. The log lies
// in a folder the user, and every program the user runs, can write, and its
// check line can be recomputed: each value is followed only where it names
// what the installer makes, checked against the system's own folders.

// The entry in the list of installed programs is a key under the current
// user's hive.
inline constexpr std::string_view kUninstallKeyParent =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Every file the product puts or makes in its program folder, the
// uninstaller's own file aside (it goes last, by the erase batch).
inline constexpr const char* kInstalledFiles[] = {
    "Vantrel.exe", "Caddel.exe",  "Stkit432.dll", "Welcome.exe", "Readme.txt",
    "Welcome.lst", "Vantrel.ini", "Browser.txt",  "Quotes",      "NewIcon",
    "Amended",     "KillTimer",   "Instal.log"};
inline constexpr char kUninstallerName[] = "Uninstal.exe";

// Why a logged value is not followed, as the report says it.
inline constexpr char kControlCharacter[] = "holds a control character";
inline constexpr char kLeftAlone[] = "not inside the folders the installation log names";
inline constexpr char kNotProgramsFolder[] = "not in the Programs folder of the Start Menu";
inline constexpr char kSystemFolder[] = "a folder of the system's own";
inline constexpr char kNotDesktop[] = "not on the Desktop";
inline constexpr char kNotShortcut[] = "not a shortcut";
inline constexpr char kNotOwnShortcut[] = "not a shortcut to this program folder";
inline constexpr char kNotOwnEntry[] =
    "not this program folder's entry among the installed programs";

// The system's folders as it names them now, against which the log is read.
struct SystemFolders {
  std::string programFolder;            // the uninstaller's own folder
  std::string programs;                 // the user's Start Menu Programs folder
  std::string desktop;                  // the user's Desktop
  std::vector<std::string> shellOwned;  // every folder a Shell Folders value names
};

// An item that stays, and why: for a log value, the value as logged with its
// control characters in caret notation ("^@"); else a path or a key.
struct NotRemoved {
  std::string item;
  std::string reason;
};

struct UninstallPlan {
  std::string startMenuFolder;              // empty when the log names none to follow
  std::vector<std::string> startMenuLinks;  // full paths, directly in that folder
  std::string desktopLink;                  // full path; empty when none
  std::string uninstallKey;                 // under the current user's hive; empty when none
  std::vector<NotRemoved> refused;          // log values that are not followed
};

// Nothing unless the log, as stored in the given ANSI code page or in its
// marked UTF-8 form, is intact (its check line fits its caption and size). No value with a
// character below 0x20 is followed. The Start Menu folder only when its parent is the Programs
// folder and its name is one plain name, not a folder the shell owns; links only as ".lnk" files
// directly in it, the desktop link only directly on the Desktop; the key
// only when it is the program folder's own. Where a value occurs twice, the
// last counts; links add up.
std::optional<UninstallPlan> ReadUninstallPlan(std::string_view log, const SystemFolders& system,
                                               const CodePage& page = Windows1252());

// What reading the shortcuts of a plan found, by their paths: each one's
// target, or nothing when it is there but the shell cannot read it as a
// shortcut. A shortcut not read (nothing by that name, or reached through a
// link to another place, which the removal leaves as it is) is not named.
using ShortcutTargets = std::map<std::string, std::optional<std::string>>;

// Keeps in the plan only the shortcuts that are the installation's own: those
// that lead to a file directly in the program folder, as every one the
// installer makes does. Each other read shortcut is named as staying.
void KeepOwnShortcuts(UninstallPlan& plan, const ShortcutTargets& targets,
                      std::string_view programFolder);

// The entry's key name for a program folder: one per folder, so copies in
// two folders are two entries.
std::string UninstallKeyFor(std::string_view programFolder);

// True when two paths name the same folder as the system compares them: case
// aside, a trailing backslash aside.
bool SameFolder(std::string_view a, std::string_view b);
