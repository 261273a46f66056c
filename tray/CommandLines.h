#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ProgramCommand.h"

// Every command line the tray program starts that does not depend on the
// chosen browser. The texts are the companion's and the file manager's
// contract; only the program path is quoted, and only when it has blanks.

// "Start" or "EndIt" glued to the tray program's own path, lower-cased and
// without its extension: C:\Tools\Caddel.exe Startc:\tools\vantrel
ProgramCommand ShortcutRequest(std::string_view programFolder, std::string_view word,
                               std::string_view ownPath);

// The companion with one switch: "/MakeIni", "/Configuration", "/About".
ProgramCommand CompanionRequest(std::string_view programFolder, std::string_view switchText);

// The read-me viewer on the program folder's Readme.txt.
ProgramCommand ReadmeRequest(std::string_view programFolder);

// The shell's name of My Computer.
inline constexpr char kMyComputerShellName[] = "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";

// The file manager's own view of My Computer.
ProgramCommand MyComputerCommand(std::string_view windir);

struct SystemFolder {
  unsigned command;
  const char* name;  // a folder named so the file manager shows the system folder
};

// Control Panel, Dial-Up Networking, Printers, Recycle Bin, in menu order.
extern const std::array<SystemFolder, 4> kSystemFolders;

// The same four in the order they are removed at exit.
extern const std::array<const char*, 4> kSystemFoldersRemoved;

// A system folder's shell name ("::{...}"): the class id its name carries
// after its dot.
std::string SystemFolderShellName(std::string_view name);

// temp, a backslash and the system folder's name.
std::string SystemFolderPath(std::string_view temp, std::string_view name);

// "explorer.exe /n, " and the folder's path.
ProgramCommand SystemFolderCommand(std::string_view windir, std::string_view temp,
                                   std::string_view name);
