#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Unicode.h"

// Welcome.lst, the shortcut script the packaging writes: which shortcuts to
// make and the Start Menu folder it proposes, guarded by a check line.

inline constexpr std::size_t kMaxStartMenuEntries = 8;
// The check line counts the script's bytes in five digits: no longer script is sound.
inline constexpr std::size_t kLongestScript = 99999;

struct ShortcutEntry {
  std::string target;    // relative to the program folder
  std::string linkName;  // without ".lnk"
  bool created = false;
};

struct ShortcutScript {
  std::vector<ShortcutEntry> startMenu;  // in the order of the script's lines
  ShortcutEntry desktop;
  std::optional<std::string> defaultFolderName;  // none without a folder line
};

// False when a link name could put its shortcut outside the folder it is
// made in: a ".." part (parts end at a backslash or slash; "..." and ".. "
// count too, as the system drops a part's trailing dots and blanks), a colon
// (a drive; no file name holds one), or a leading backslash or slash. The uninstaller
// relies on the names of Welcome.lst having none of them.
bool LinkNameStaysInFolder(std::string_view linkName);

// The script read from the file's bytes, or nothing when it is corrupted
// (a link name that leaves its folder included).
std::optional<ShortcutScript> ReadShortcutScript(std::string_view bytes);

// The script as stored: in the ANSI code page, or in UTF-8 after its
// byte-order mark (the check lines' size counts the mark too); its texts
// come back in UTF-8. A script in UTF-16 counts as corrupted.
std::optional<ShortcutScript> ReadStoredShortcutScript(std::string_view bytes,
                                                       const CodePage& page);

// The body lines followed by a check line that makes them a sound script;
// nothing when no check line can (more than eight entries, a first target
// shorter than four characters, a file too large for five digits).
std::optional<std::string> WithCheckLine(std::string_view body);
