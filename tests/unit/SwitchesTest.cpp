/*
 * Tests how a command-line argument is sorted into a request and then taken apart.
 * ClassifyArgument picks the kind, and ReadmePathFrom and ParseStartupRequest each read the rest
 * of the text for their own kind. The tables fix the order of the tests and the exact character
 * positions on which these functions rely.
 */
#include "Switches.h"

#include <gtest/gtest.h>

namespace {
// Whole switches are compared first without regard to case, "/Readme" needs only to be the
// beginning, and a colon anywhere in what is left means a startup shortcut. That is why
// "/MakeIni:" is no longer MakeIni, and why a readme path may hold a drive colon.
TEST(SwitchTable, FirstMatchingTestWins) {
  struct Case {
    const char* argument;
    Request request;
  };
  const Case cases[] = {
      {"/MakeIni", Request::MakeIni},
      {"/makeini", Request::MakeIni},
      {"/MAKEINI", Request::MakeIni},
      {"/makeini ", Request::About},  // whole-text comparison, no colon
      {"/Configuration", Request::Configuration},
      {"/configuration ", Request::About},
      {"/ChangeBrowser", Request::ChangeBrowser},
      {"/Readme C:\\Vantrel\\Readme.txt", Request::Readme},  // before the colon test
      {"/README c:\\x", Request::Readme},
      {"/Readme", Request::Readme},
      {"/readmexyz", Request::Readme},
      {"Startc:\\apps\\tray\\tray", Request::StartupShortcut},
      {"EndItc:\\apps\\tray\\tray", Request::StartupShortcut},
      {"startc:\\apps\\tray\\tray", Request::StartupShortcut},
      {"Start\\\\server\\share\\tray", Request::About},  // no drive colon
      {"/About", Request::About},
      {"", Request::About},
      {"/unknown", Request::About},
      {"/MakeIni:", Request::StartupShortcut},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyArgument(c.argument), c.request) << '"' << c.argument << '"';
  }
}

// "/Readme" and one blank take eight characters. A shorter argument gives an empty path, and a
// second blank already belongs to the path.
TEST(ReadmePath, IsTheTextFromTheNinthCharacterUnchanged) {
  EXPECT_EQ(ReadmePathFrom("/Readme C:\\Program Files\\V T\\Readme.txt"),
            "C:\\Program Files\\V T\\Readme.txt");
  EXPECT_EQ(ReadmePathFrom("/README c:\\Mixed\\Case.TXT"), "c:\\Mixed\\Case.TXT");
  EXPECT_EQ(ReadmePathFrom("/Readme"), "");
  EXPECT_EQ(ReadmePathFrom("/Readme "), "");
  EXPECT_EQ(ReadmePathFrom("/Readme  two blanks"), " two blanks");
}

// The link name is the target with its colons dropped and its backslashes turned into "-", so
// "c:a:b\c" gives "cab-c". Forward slashes stay, which is why a name that holds one is refused.
// The verb is case-sensitive here although ClassifyArgument accepts "startc:" as a startup
// request, so such an argument ends in None.
TEST(StartupRequest, VerbIsExactAndTheLinkNameFollowsTheRule) {
  struct Case {
    const char* argument;
    StartupVerb verb;
    const char* linkName;
  };
  const Case cases[] = {
      {"Startc:\\apps\\tray\\tray", StartupVerb::Start, "c-apps-tray-tray"},
      {"EndItc:\\apps\\tray\\tray", StartupVerb::EndIt, "c-apps-tray-tray"},
      {"Startc:\\program files\\my tray\\vantrel", StartupVerb::Start,
       "c-program files-my tray-vantrel"},
      {"StartC:\\Mixed\\Case", StartupVerb::Start, "C-Mixed-Case"},
      {"Startc:a:b\\c", StartupVerb::Start, "cab-c"},
      {"startc:\\apps\\tray", StartupVerb::None, ""},
      {"ENDITc:\\apps\\tray", StartupVerb::None, ""},
      {"Begin:c:\\apps", StartupVerb::None, ""},
      // Names that would leave the Startup folder do nothing.
      {"Startc:/../../evil", StartupVerb::None, "c/../../evil"},
      {"EndItc:\\..\\x", StartupVerb::None, "c-..-x"},
      {"Startc:\\a/b", StartupVerb::None, "c-a/b"},
  };
  for (const Case& c : cases) {
    const StartupRequest request = ParseStartupRequest(c.argument);
    EXPECT_EQ(request.verb, c.verb) << c.argument;
    // The names in the None rows only show what the rule would give; they are not compared.
    if (c.verb != StartupVerb::None) {
      EXPECT_EQ(request.linkName, c.linkName) << c.argument;
      // Both verbs have five letters, and the target keeps its colons and letter case.
      EXPECT_EQ(request.target, std::string(c.argument).substr(5)) << c.argument;
    }
  }
}

TEST(StartupRequest, FolderNameIsTheLastNameOfTheStartupFolder) {
  EXPECT_EQ(LastFolderName("C:\\users\\u\\Start Menu\\Programs\\StartUp"), "StartUp");
  EXPECT_EQ(LastFolderName("StartUp"), "StartUp");
  // A trailing backslash gives an empty name, not the folder before it.
  EXPECT_EQ(LastFolderName("C:\\x\\"), "");
}
}  // namespace
