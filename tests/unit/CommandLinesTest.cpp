/*
 * Pins the exact text the command builders give for fixed folders, then the order of the two
 * system folder tables. Each case runs its builder while the table is filled, and one loop
 * compares the program path and the command line separately, since they can differ.
 */
#include "CommandLines.h"

#include <gtest/gtest.h>

namespace {
struct CommandCase {
  ProgramCommand command;
  const char* application;
  const char* line;
};

TEST(CommandLines, EveryFixedCommandLine) {
  // The program path is quoted in the line only when it holds a space, while the text after it
  // stays unquoted even with spaces. A shortcut request joins its word directly to the lower-cased
  // path without the extension. C:\v.1\Tray has its only dot in the folder, so it must stay whole;
  // cutting at the last dot would leave c:\v.
  const CommandCase cases[] = {
      {ShortcutRequest("C:\\Tools\\Vantrel", "Start", "C:\\Tools\\Vantrel\\Vantrel.exe"),
       "C:\\Tools\\Vantrel\\Caddel.exe",
       "C:\\Tools\\Vantrel\\Caddel.exe Startc:\\tools\\vantrel\\vantrel"},
      {ShortcutRequest("C:\\Program Files\\Vantrel by Kelm", "EndIt",
                       "C:\\Program Files\\Vantrel by Kelm\\Vantrel.exe"),
       "C:\\Program Files\\Vantrel by Kelm\\Caddel.exe",
       "\"C:\\Program Files\\Vantrel by Kelm\\Caddel.exe\" EndItc:\\program files\\vantrel by "
       "kelm\\vantrel"},
      {ShortcutRequest("C:\\v.1", "Start", "C:\\v.1\\Tray"), "C:\\v.1\\Caddel.exe",
       "C:\\v.1\\Caddel.exe Startc:\\v.1\\tray"},
      {CompanionRequest("C:\\Tools", "/MakeIni"), "C:\\Tools\\Caddel.exe",
       "C:\\Tools\\Caddel.exe /MakeIni"},
      {CompanionRequest("C:\\Tools", "/Configuration"), "C:\\Tools\\Caddel.exe",
       "C:\\Tools\\Caddel.exe /Configuration"},
      {CompanionRequest("C:\\My Tools", "/About"), "C:\\My Tools\\Caddel.exe",
       "\"C:\\My Tools\\Caddel.exe\" /About"},
      {ReadmeRequest("C:\\My Tools"), "C:\\My Tools\\Caddel.exe",
       "\"C:\\My Tools\\Caddel.exe\" /Readme C:\\My Tools\\Readme.txt"},
      {MyComputerCommand("C:\\Windows"), "C:\\Windows\\explorer.exe",
       "Explorer.exe ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"},
      {SystemFolderCommand("C:\\Windows", "C:\\Temp", kSystemFolders[0].name),
       "C:\\Windows\\explorer.exe",
       "explorer.exe /n, C:\\Temp\\Control Panel.{21EC2020-3AEA-1069-A2DD-08002B30309D}"},
  };
  for (const CommandCase& c : cases) {
    EXPECT_EQ(c.command.application, c.application);
    EXPECT_EQ(c.command.line, c.line);
  }
}

TEST(CommandLines, SystemFoldersInMenuOrderAndRemovalOrder) {
  EXPECT_STREQ(kSystemFolders[1].name, "Dial-Up Networking.{992CFFA0-F557-101A-88EC-00DD010CCC48}");
  EXPECT_STREQ(kSystemFolders[2].name, "Printers.{2227A280-3AEA-1069-A2DE-08002B30309D}");
  EXPECT_STREQ(kSystemFolders[3].name, "Recycle Bin.{645FF040-5081-101B-9F08-00AA002F954E}");
  // Removal swaps the middle two of the menu's order: entries 0, 2, 1, 3, so Printers goes before
  // Dial-Up Networking.
  EXPECT_STREQ(kSystemFoldersRemoved[0], kSystemFolders[0].name);
  EXPECT_STREQ(kSystemFoldersRemoved[1], kSystemFolders[2].name);
  EXPECT_STREQ(kSystemFoldersRemoved[2], kSystemFolders[1].name);
  EXPECT_STREQ(kSystemFoldersRemoved[3], kSystemFolders[3].name);
}
}  // namespace
