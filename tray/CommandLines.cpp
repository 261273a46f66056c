/*
 * Puts together the program path and arguments for starting the companion or Explorer. Companion
 * requests pass through CommandFor with an argument text that begins with a blank; Explorer's are
 * filled in directly, so their text spells out the program name itself. The system folder
 * functions take names of the form held in kSystemFolders.
 */
#include "CommandLines.h"

#include "FolderMenu.h"
#include "TextRules.h"

namespace {
std::string Companion(std::string_view programFolder) {
  return std::string(programFolder) + "\\Caddel.exe";
}

std::string Explorer(std::string_view windir) { return std::string(windir) + "\\explorer.exe"; }

// The path without the extension of its file name.
std::string WithoutExtension(std::string_view path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('\\');
  // A dot before the last backslash belongs to a folder: "C:\my.tools\vantrel" is returned whole.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return std::string(path);
  }
  return std::string(path.substr(0, dot));
}
}  // namespace

const std::array<SystemFolder, 4> kSystemFolders = {{
    {kCmdControlPanel, "Control Panel.{21EC2020-3AEA-1069-A2DD-08002B30309D}"},
    {kCmdDialUp, "Dial-Up Networking.{992CFFA0-F557-101A-88EC-00DD010CCC48}"},
    {kCmdPrinters, "Printers.{2227A280-3AEA-1069-A2DE-08002B30309D}"},
    {kCmdRecycle, "Recycle Bin.{645FF040-5081-101B-9F08-00AA002F954E}"},
}};

// Refers to the table above by index, so the table must stay defined first, and a change of its
// order changes this one too.
const std::array<const char*, 4> kSystemFoldersRemoved = {
    kSystemFolders[0].name, kSystemFolders[2].name, kSystemFolders[1].name, kSystemFolders[3].name};

ProgramCommand ShortcutRequest(std::string_view programFolder, std::string_view word,
                               std::string_view ownPath) {
  return CommandFor(Companion(programFolder),
                    " " + std::string(word) + LowerCase(WithoutExtension(ownPath)));
}

ProgramCommand CompanionRequest(std::string_view programFolder, std::string_view switchText) {
  return CommandFor(Companion(programFolder), " " + std::string(switchText));
}

ProgramCommand ReadmeRequest(std::string_view programFolder) {
  return CommandFor(Companion(programFolder),
                    " /Readme " + std::string(programFolder) + "\\Readme.txt");
}

ProgramCommand MyComputerCommand(std::string_view windir) {
  return {Explorer(windir), std::string("Explorer.exe ") + kMyComputerShellName};
}

std::string SystemFolderShellName(std::string_view name) {
  // "Printers.{2227A280-...}" gives "::{2227A280-...}". Without a dot, npos + 1 wraps to 0 and the
  // whole name follows the colons.
  return "::" + std::string(name.substr(name.find('.') + 1));
}

std::string SystemFolderPath(std::string_view temp, std::string_view name) {
  // temp comes without a trailing backslash, or the path would have two.
  return std::string(temp) + "\\" + std::string(name);
}

ProgramCommand SystemFolderCommand(std::string_view windir, std::string_view temp,
                                   std::string_view name) {
  return {Explorer(windir), "explorer.exe /n, " + SystemFolderPath(temp, name)};
}
