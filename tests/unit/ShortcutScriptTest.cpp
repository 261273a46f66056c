/*
 * Tests the reading, checking and writing of a shortcut script, a text whose lines pair a target
 * with a link name around a tag and whose check line holds one character and the size of the text.
 * The fixtures carry a placeholder that WithSize fills in last, because a later change of length
 * would make the size wrong. One table judges whole scripts and another single link names, and the
 * reader tests then look at the fields of accepted scripts. The writer test feeds the result of
 * WithCheckLine back to the reader, and the last test does the same with stored bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShortcutScript.h"

namespace {

// The script's text with "SSSSS" on its check line replaced by the size of
// the whole text, as the packaging writes it.
std::string WithSize(std::string text) {
  // Only the first placeholder is filled, and a text without one comes back unchanged.
  const auto at = text.find("SSSSS");
  if (at != std::string::npos) {
    char digits[8];
    // Five zero-padded digits take exactly the room of the placeholder, so text.size() is already
    // the final size: kEight + kTail has 308 bytes and gets "00308". From 100000 bytes on, a sixth
    // digit would lengthen the text and the size would no longer match.
    std::snprintf(digits, sizeof digits, "%05zu", text.size());
    text.replace(at, 5, digits);
  }
  return text;
}

std::string WithoutLastByte(std::string text) {
  // pop_back is undefined on an empty string, so the text must hold at least one byte.
  text.pop_back();
  return text;
}

// Eight Start menu entries are the most the reader accepts. The first target matters beyond its
// own entry: its fourth character, the "t" of "Vantrel.exe", is the one the check line repeats.
const std::string kEight =
    "Vantrel.exe<StartMenu>Vantrel by Kelm\r\n"
    "Readme.txt<StartMenu>Read Me\r\n"
    "Caddel.exe<StartMenu>About\r\n"
    "a4.exe<StartMenu>Four\r\n"
    "a5.exe<StartMenu>Five\r\n"
    "a6.exe<StartMenu>Six\r\n"
    "a7.exe<StartMenu>Seven\r\n"
    "a8.exe<StartMenu>Eight\r\n";
// The check line has its character in tenth place and the size in the five places after it; the
// cases below depend on these positions.
const std::string kTail =
    "Vantrel.exe<Desktop>Vantrel on the desktop\r\n"
    "Vantrel by Kelm<StartMenuFolder>\r\n"
    "#457 chk:tSSSSS\r\n";

struct ScriptCase {
  // Becomes part of the test's name through the lambda below, so it must be unique in its table
  // and free of blanks and punctuation.
  const char* name;
  std::string text;
  // True when the reader must return a script, false when it must return no value at all.
  bool sound;
};

class ScriptSoundness : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptSoundness, DecidesWhetherTheScriptIsCorrupted) {
  EXPECT_EQ(ReadShortcutScript(GetParam().text).has_value(), GetParam().sound);
}

// One check line with the right size is enough, whichever it is, but the character is taken from
// the last one. So "chk:x" with the size, followed by "chk:t" without one, passes. OneByteLess
// sizes the text with an extra "x" at 309 bytes and then drops that byte, leaving 308. A target of
// three characters has nothing to compare, and a blank on the check line does not match that. Link
// names are checked even on a desktop line that a later one replaces.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptSoundness,
    testing::Values(
        ScriptCase{"EightEntries", WithSize(kEight + kTail), true},
        ScriptCase{"NinthEntry", WithSize(kEight + "a9.exe<StartMenu>Nine\r\n" + kTail), false},
        ScriptCase{"NoCheckLine",
                   kEight + "Vantrel.exe<Desktop>D\r\nVantrel by Kelm<StartMenuFolder\r\n", false},
        ScriptCase{"OneByteMore", WithSize(kEight + kTail) + "x", false},
        ScriptCase{"OneByteLess", WithoutLastByte(WithSize(kEight + kTail + "x")), false},
        ScriptCase{"WrongCheckCharacter", WithSize(kEight + "#457 chk:xSSSSS\r\n"), false},
        ScriptCase{"SizeOnTheFirstCharacterOnTheLast",
                   WithSize("Vantrel.exe<StartMenu>V\r\n#457 chk:xSSSSS\r\n#457 chk:t\r\n"), true},
        ScriptCase{"CharacterTestUsesTheLastCheckLine",
                   WithSize("Vantrel.exe<StartMenu>V\r\n#457 chk:tSSSSS\r\n#457 chk:x\r\n"), false},
        ScriptCase{"SizeAfterTheLastCheckLineStillCounts",
                   WithSize("Vantrel.exe<StartMenu>V\r\n#457 chk:t00001\r\n#457 chk:tSSSSS\r\n"),
                   true},
        ScriptCase{"ShortFirstTarget", WithSize("abc<StartMenu>V\r\n#457 chk:cSSSSS\r\n"), false},
        ScriptCase{"ShortFirstTargetAndEmptyCheckCharacter",
                   WithSize("abc<StartMenu>V\r\n#457 chk: SSSSS\r\n"), false},
        ScriptCase{"NoEntries", WithSize("Vantrel by Kelm<StartMenuFolder\r\n#457 chk:tSSSSS\r\n"),
                   false},
        ScriptCase{"NoEntriesAndAShortLastCheckLine", WithSize("#457 chk:xSSSSS\r\n#457\r\n"),
                   false},
        ScriptCase{"TagAnywhereOnTheCheckLine",
                   WithSize("Vantrel.exe<StartMenu>V\r\nxxxxxxxxxtSSSSS #457\r\n"), true},
        ScriptCase{"EmptyFile", "", false},
        ScriptCase{"LastLineWithoutLineEnd", WithSize("Vantrel.exe<StartMenu>V\r\n#457 chk:tSSSSS"),
                   true},
        ScriptCase{"ParentPartInTheFirstName",
                   WithSize("Vantrel.exe<StartMenu>..\\Startup\\X\r\n#457 chk:tSSSSS\r\n"), false},
        ScriptCase{"DriveInALaterName",
                   WithSize("Vantrel.exe<StartMenu>V\r\nReadme.txt<StartMenu>C:\\X\r\n"
                            "#457 chk:tSSSSS\r\n"),
                   false},
        ScriptCase{"LeadingBackslashInTheDesktopName",
                   WithSize("Vantrel.exe<StartMenu>V\r\nVantrel.exe<Desktop>\\X\r\n"
                            "#457 chk:tSSSSS\r\n"),
                   false},
        ScriptCase{"ParentPartInADesktopLineALaterOneReplaces",
                   WithSize("Vantrel.exe<StartMenu>V\r\nVantrel.exe<Desktop>..\\X\r\n"
                            "Vantrel.exe<Desktop>D\r\n#457 chk:tSSSSS\r\n"),
                   false},
        ScriptCase{"DotsWithinANameStay",
                   WithSize("Vantrel.exe<StartMenu>Read me..\\.\\V...\r\n#457 chk:tSSSSS\r\n"),
                   true}),
    [](const testing::TestParamInfo<ScriptCase>& test) { return std::string(test.param.name); });

struct LinkNameCase {
  const char* name;
  std::string linkName;
  bool staysInFolder;
};

class LinkNameRule : public testing::TestWithParam<LinkNameCase> {};

// A name is judged part by part, with both kinds of slash as separators. A part of two or more
// dots is refused, even with a blank after it, while a single dot or dots beside other characters
// pass. A colon is refused wherever it stands, a separator only at the start: "Vantrel\" passes
// and "\X" does not. An empty name passes.
TEST_P(LinkNameRule, RefusesParentPartsDrivesAndLeadingSeparators) {
  EXPECT_EQ(LinkNameStaysInFolder(GetParam().linkName), GetParam().staysInFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LinkNameRule,
    testing::Values(LinkNameCase{"Plain", "Vantrel by Kelm", true}, LinkNameCase{"Empty", "", true},
                    LinkNameCase{"TwoDotsInsideAName", "Vantrel..Read Me", true},
                    LinkNameCase{"TwoDotsEndingAName", "Read Me..", true},
                    LinkNameCase{"ThreeDots", "...\\X", false},
                    LinkNameCase{"ParentWithTrailingBlank", ".. \\Startup\\X", false},
                    LinkNameCase{"DotsInANameWithBlanks", ". . Notes", true},
                    LinkNameCase{"DotPart", ".\\Vantrel", true},
                    LinkNameCase{"SubFolder", "Tools\\Vantrel", true},
                    LinkNameCase{"TrailingBackslash", "Vantrel\\", true},
                    LinkNameCase{"ParentFirst", "..\\Startup\\X", false},
                    LinkNameCase{"ParentAlone", "..", false},
                    LinkNameCase{"ParentInside", "Tools\\..\\..\\X", false},
                    LinkNameCase{"ParentLast", "Tools\\..", false},
                    LinkNameCase{"ParentBySlashes", "Tools/../../X", false},
                    LinkNameCase{"ParentBeforeSlash", "../X", false},
                    LinkNameCase{"ParentAfterDoubleBackslash", "Tools\\\\..\\X", false},
                    LinkNameCase{"Drive", "C:\\X", false},
                    LinkNameCase{"DriveRelative", "C:X", false},
                    LinkNameCase{"ColonLater", "Vantrel: the tray", false},
                    LinkNameCase{"LeadingBackslash", "\\X", false},
                    LinkNameCase{"NetworkName", "\\\\server\\share\\X", false},
                    LinkNameCase{"LeadingSlash", "/X", false}),
    [](const testing::TestParamInfo<LinkNameCase>& test) { return std::string(test.param.name); });

TEST(ShortcutScriptReader, TakesTargetsAndNamesAroundTheTags) {
  const auto script = ReadShortcutScript(WithSize(kEight + kTail));
  ASSERT_TRUE(script);
  // Stops the test on a wrong count, since the indexes 0 and 7 below would then be out of range.
  ASSERT_EQ(script->startMenu.size(), 8u);
  EXPECT_EQ(script->startMenu[0].target, "Vantrel.exe");
  EXPECT_EQ(script->startMenu[0].linkName, "Vantrel by Kelm");
  EXPECT_EQ(script->startMenu[7].target, "a8.exe");
  EXPECT_EQ(script->startMenu[7].linkName, "Eight");
  EXPECT_FALSE(script->startMenu[0].created);
  EXPECT_EQ(script->desktop.target, "Vantrel.exe");
  EXPECT_EQ(script->desktop.linkName, "Vantrel on the desktop");
  // The name is the text before the tag. The closing ">" in kTail is optional, as the scripts
  // below leave it out and are still read.
  EXPECT_EQ(script->defaultFolderName, "Vantrel by Kelm");
}

// A tag in other letter case does not make the script unsound. Its line just adds nothing, so one
// entry remains, the desktop name is empty and the folder name has no value.
TEST(ShortcutScriptReader, TagsInOtherCaseAreIgnored) {
  const auto script = ReadShortcutScript(
      WithSize("Vantrel.exe<StartMenu>V\r\nx.exe<startmenu>X\r\nx.exe<DESKTOP>X\r\n"
               "Name<startmenufolder\r\n#457 chk:tSSSSS\r\n"));
  ASSERT_TRUE(script);
  EXPECT_EQ(script->startMenu.size(), 1u);
  EXPECT_EQ(script->desktop.linkName, "");
  EXPECT_FALSE(script->defaultFolderName);
}

// An empty name differs from a script without a folder line: an optional that has no value would
// not compare equal to "".
TEST(ShortcutScriptReader, AnEmptyFolderNameIsProposedAsEmpty) {
  const auto script = ReadShortcutScript(
      WithSize("Vantrel.exe<StartMenu>V\r\n<StartMenuFolder\r\n#457 chk:tSSSSS\r\n"));
  ASSERT_TRUE(script);
  EXPECT_EQ(script->defaultFolderName, "");
}

// The first line splits at its first tag, and the second tag stays in the name as plain text.
// Later desktop and folder lines overwrite earlier ones, and what follows the folder tag is
// dropped.
TEST(ShortcutScriptReader, TheLastDesktopAndFolderLinesCountAndTheFirstTagOnALine) {
  const auto script = ReadShortcutScript(
      WithSize("Vantrel.exe<StartMenu>One<StartMenu>Two\r\n"
               "a.exe<Desktop>First\r\nb.exe<Desktop>Second<Desktop>\r\n"
               "Old<StartMenuFolder\r\nNew<StartMenuFolder ignored\r\n#457 chk:tSSSSS\r\n"));
  ASSERT_TRUE(script);
  ASSERT_EQ(script->startMenu.size(), 1u);
  EXPECT_EQ(script->startMenu[0].linkName, "One<StartMenu>Two");
  EXPECT_EQ(script->desktop.target, "b.exe");
  EXPECT_EQ(script->desktop.linkName, "Second<Desktop>");
  EXPECT_EQ(script->defaultFolderName, "New");
}

TEST(ShortcutScriptWriter, AddsACheckLineTheReaderAccepts) {
  // The last line is left open, so the writer has to close it with CR LF before it adds its check
  // line.
  const std::string body =
      "Vantrel.exe<StartMenu>Vantrel by Kelm\r\nReadme.txt<StartMenu>Read Me\r\n"
      "Vantrel.exe<Desktop>Vantrel by Kelm\r\nVantrel by Kelm<StartMenuFolder";
  const auto script = WithCheckLine(body);
  ASSERT_TRUE(script);
  EXPECT_EQ(script->substr(0, body.size() + 2), body + "\r\n");
  const std::string checkLine = script->substr(body.size() + 2);
  // The size counts the check line itself: 137 bytes of body, 2 for the line end and 17 for the
  // check line make 156. The fixed "00" holds only while that total has three digits.
  EXPECT_EQ(checkLine, "#457 chk:t00" + std::to_string(script->size()) + "\r\n");
  const auto read = ReadShortcutScript(*script);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->startMenu.size(), 2u);
}

// In order: a target without a fourth character, no entry at all, a ninth entry, a size that needs
// six digits, and a name that leaves its folder. The writer returns no value rather than a script
// the reader would refuse.
TEST(ShortcutScriptWriter, RefusesWhatNoCheckLineCanMakeSound) {
  EXPECT_FALSE(WithCheckLine("abc<StartMenu>Short target\r\n"));
  EXPECT_FALSE(WithCheckLine("Name<StartMenuFolder\r\n"));
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += "Vantrel.exe<StartMenu>V\r\n";
  EXPECT_FALSE(WithCheckLine(nine));
  EXPECT_FALSE(WithCheckLine("Vantrel.exe<StartMenu>" + std::string(100000, 'x') + "\r\n"));
  EXPECT_FALSE(WithCheckLine("Vantrel.exe<StartMenu>..\\Startup\\Vantrel\r\n"));
}

// A script in the code page or in UTF-8 after its byte-order mark; the check
// line's size counts the mark too, and the texts come back in UTF-8.
TEST(StoredShortcutScript, ReadsBothFormsIntoUtf8) {
  // The literal is split after \xFC because the "f" that follows is a hex digit and would be read
  // as part of the escape. The "r" after \xC4 is not, so that one needs no split.
  const std::string ansiBody =
      "Vantrel.exe<StartMenu>Pr\xFC"
      "fung\r\n\xC4rger<StartMenuFolder\r\n";
  const auto ansi = WithCheckLine(ansiBody);
  ASSERT_TRUE(ansi);
  const auto fromAnsi = ReadStoredShortcutScript(*ansi, Windows1252());
  ASSERT_TRUE(fromAnsi);
  EXPECT_EQ(fromAnsi->startMenu[0].linkName, u8"Pr\u00FCfung");
  EXPECT_EQ(fromAnsi->defaultFolderName, std::optional<std::string>(u8"\u00C4rger"));

  const std::string body =
      u8"Vantrel.exe<StartMenu>\u042F\u0440\u043B\u044B\u043A\r\n"
      u8"\u6587\u4EF6<StartMenuFolder\r\n";
  const auto unmarked = WithCheckLine(body);
  ASSERT_TRUE(unmarked);
  // Three bytes more for the mark: the size on the check line says so.
  std::string size = std::to_string(unmarked->size() + 3);
  // Pads to the five digits of the check line, so 78 becomes "00078". The subtraction is unsigned
  // and needs a size of at most five digits.
  size.insert(0, 5 - size.size(), '0');
  std::string marked = "\xEF\xBB\xBF" + *unmarked;
  // The digits start after the 3 bytes of the mark, the body and the 10 characters of "#457
  // chk:t". This works because the body already ends in CR LF, so the writer put no line end of
  // its own in between.
  marked.replace(3 + body.size() + 10, 5, size);
  const auto read = ReadStoredShortcutScript(marked, Windows1252());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->startMenu[0].target, "Vantrel.exe");
  EXPECT_EQ(read->startMenu[0].linkName, u8"\u042F\u0440\u043B\u044B\u043A");
  EXPECT_EQ(read->defaultFolderName, std::optional<std::string>(u8"\u6587\u4EF6"));
  // With the mark but the old check line, the text has 78 bytes where the line says 75.
  EXPECT_FALSE(ReadStoredShortcutScript("\xEF\xBB\xBF" + *unmarked, Windows1252()));
  // The two bytes of a UTF-16 mark break the size in the same way, 77 against 75.
  EXPECT_FALSE(ReadStoredShortcutScript("\xFF\xFE" + *unmarked, Windows1252()));
}
}  // namespace
