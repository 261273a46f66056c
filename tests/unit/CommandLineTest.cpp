/*
 * Checks two text rules against tables of input and expected result: what is left of a command
 * line once the program's own path is taken off, and how a target path becomes a link name. A
 * failing row prints its input and does not stop the rows after it.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {
constexpr const char* kOwnPath = "C:\\Program Files\\Vantrel\\Caddel.exe";

TEST(ArgumentText, StripsTheOwnPathQuotedOrNotAndOneBlank) {
  struct Case {
    const char* commandLine;
    const char* argument;
  };
  // The own path must match without its .exe too: ending it at the first blank instead would leave
  // "Files\Vantrel\Caddel /MakeIni" as the argument.
  const Case cases[] = {
      {"C:\\Program Files\\Vantrel\\Caddel.exe /About", "/About"},
      {"c:\\program files\\vantrel\\caddel.exe /About", "/About"},
      {"\"C:\\Program Files\\Vantrel\\Caddel.exe\" /About", "/About"},
      {"\"C:\\Program Files\\Vantrel\\Caddel.exe\"", ""},
      {"C:\\Program Files\\Vantrel\\Caddel.exe", ""},
      {"C:\\Program Files\\Vantrel\\Caddel.exe ", ""},
      {"C:\\Program Files\\Vantrel\\Caddel.exe  /About", " /About"},  // one blank only
      {"C:\\Program Files\\Vantrel\\Caddel /MakeIni", "/MakeIni"},
      {"C:\\Program Files\\Vantrel\\Caddel.exe /Readme C:\\Program Files\\Vantrel\\Readme.txt",
       "/Readme C:\\Program Files\\Vantrel\\Readme.txt"},
      {"C:\\Program Files\\Vantrel\\Caddel.exe Startc:\\program files\\vantrel\\vantrel",
       "Startc:\\program files\\vantrel\\vantrel"},
      {"Caddel.exe /About", "/About"},  // started by another name: first blank ends it
      {"Caddel", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArgumentTextFrom(c.commandLine, kOwnPath), c.argument) << c.commandLine;
  }
}

// The companion names the shortcut by this rule and the uninstaller finds
// it by the same: the tray program asks with its path lower-cased.
TEST(StartupLinkName, DropsColonsAndTurnsBackslashesIntoDashes) {
  struct Case {
    const char* target;
    const char* name;
  };
  // Characters are mapped one by one: both colons of c:a:b\c go, giving cab-c, and a server path's
  // two leading backslashes become two dashes. Blanks, case and forward slashes stay.
  const Case cases[] = {
      {"c:\\program files\\vantrel by kelm\\vantrel", "c-program files-vantrel by kelm-vantrel"},
      {"C:\\Mixed\\Case", "C-Mixed-Case"},
      {"c:a:b\\c", "cab-c"},
      {"\\\\server\\share\\vantrel", "--server-share-vantrel"},
      {"c:/x/y", "c/x/y"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StartupLinkName(c.target), c.name) << c.target;
}
}  // namespace
