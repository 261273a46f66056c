/*
 * Checks the rules behind a list of eight named folders: which row is the default at loading,
 * which rows can be removed, how names are cut, what the help and question texts say, and which
 * steps finishing takes. The rules are called as plain functions on text and flags, so no window
 * or settings file is needed, and the tests share no state.
 */
#include "ConfigRules.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Stored numbers count from 1 and rows from 0, with halves rounded to even: "2.5" becomes 2, so
// row 1, while "3.5" becomes 4, so row 3. Whatever falls outside 1 to 8 gives row 0 and asks for a
// rewrite, as "0.4" does by rounding to 0.
TEST(ConfigRules, DefaultRowAtLoading) {
  struct Case {
    const char* stored;
    int row;
    bool rewrite;
  } const cases[] = {
      {"1", 0, false},    {"8", 7, false},   {"3", 2, false},    {" 3", 2, false},
      {"2.5", 1, false},  {"3.5", 3, false}, {"7abc", 6, false}, {"0", 0, true},
      {"9", 0, true},     {"-1", 0, true},   {"x", 0, true},     {"", 0, true},
      {"1e400", 0, true}, {"0.4", 0, true},
  };
  for (const Case& c : cases) {
    const DefaultAtLoading got = DefaultRowAtLoading(c.stored);
    EXPECT_EQ(got.row, c.row) << c.stored;
    EXPECT_EQ(got.rewrite, c.rewrite) << c.stored;
  }
}

TEST(ConfigRules, RowCanBeRemovedWithAFolderUnlessItIsTheDefault) {
  struct Case {
    const char* path;
    bool isDefault;
    bool removable;
  } const cases[] = {
      {"C:\\WORK", false, true},
      {"C:\\WORK", true, false},
      {"", false, false},
      {"", true, false},
      {" ", false, true},  // a stored path is taken as it is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowCanBeRemoved(c.path, c.isDefault), c.removable) << c.path << c.isDefault;
  }
}

// The cut comes last and nothing is trimmed after it: "a b c ... k" has 21 characters, so losing
// the k leaves a name of 20 that ends in a blank.
TEST(ConfigRules, NameForBoxTrimsThenCutsToTwenty) {
  EXPECT_EQ(NameForBox("  Work  "), "Work");
  EXPECT_EQ(NameForBox("12345678901234567890"), "12345678901234567890");
  EXPECT_EQ(NameForBox("123456789012345678901"), "12345678901234567890");
  // Blanks in front do not count against the limit; blanks inside do.
  EXPECT_EQ(NameForBox("     a b c d e f g h i j k"), "a b c d e f g h i j ");
  EXPECT_EQ(NameForBox(""), "");
}

TEST(ConfigRules, HelpTopicsKeepTheirBlanksAndBytes) {
  EXPECT_EQ(HelpFor(HelpPlace::Unlisted), nullptr);
  EXPECT_STREQ(HelpFor(HelpPlace::Background)->title, u8" Vantrel by Kelm\u00AE ");
  EXPECT_STREQ(HelpFor(HelpPlace::Done)->title, " Done ");
  EXPECT_STREQ(HelpFor(HelpPlace::Folders)->title, " Select the folder ");
  const char* showPath = HelpFor(HelpPlace::ShowPath)->text;
  EXPECT_EQ(showPath[std::strlen(showPath) - 1], ' ');
  // Every listed place has a title of its own: the panel is rewritten by title.
  for (int a = 1; a <= static_cast<int>(HelpPlace::Done); ++a) {
    // Starting at a + 1 compares each pair once. Both results are dereferenced unchecked, so every
    // value from 1 to Done needs a topic, and a place numbered after Done would not be compared.
    for (int b = a + 1; b <= static_cast<int>(HelpPlace::Done); ++b) {
      EXPECT_STRNE(HelpFor(static_cast<HelpPlace>(a))->title,
                   HelpFor(static_cast<HelpPlace>(b))->title);
    }
  }
}

TEST(ConfigRules, Questions) {
  EXPECT_EQ(SetPathQuestion("Work", "C:\\Windows"),
            "FRIENDLY NAME = Work\r\n\r\nPATH = C:\\Windows");
  EXPECT_EQ(SetPathQuestion("", "C:\\"), "FRIENDLY NAME = \r\n\r\nPATH = C:\\");
  EXPECT_EQ(RemovePathQuestion("D:\\DATA"), "Remove path D:\\DATA ?");
}

TEST(ConfigRules, DoneWithoutChangeOnlyEndsThePoll) {
  const std::vector<DoneStep> steps = DoneSteps(false, RowTexts{"a"}, RowTexts{"B"});
  // ASSERT rather than EXPECT: the test must stop here when the count is wrong, before a step that
  // is not there is indexed.
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0], (DoneStep{DoneStep::Signal, "KillTimer", "", ""}));
}

TEST(ConfigRules, DoneAfterAChangeSignalsThenWritesRowByRow) {
  RowTexts names;
  RowTexts paths;
  for (int i = 0; i < 8; ++i) names[i] = " name " + std::to_string(i) + " ";
  // Only row 2 gets a path; the other seven must still give a Path step with an empty value.
  paths[2] = "C:\\WINDOWS";
  const std::vector<DoneStep> steps = DoneSteps(true, names, paths);
  // Two signals around two settings for each of eight rows: 1 + 8 * 2 + 1 = 18.
  ASSERT_EQ(steps.size(), 18u);
  EXPECT_EQ(steps.front(), (DoneStep{DoneStep::Signal, "Amended", "", ""}));
  EXPECT_EQ(steps.back(), (DoneStep{DoneStep::Signal, "KillTimer", "", ""}));
  for (int i = 0; i < 8; ++i) {
    // Keys count from "1" to "8". Row 2, for example, has key "3", with its Caption at step 5 and
    // its Path at step 6.
    const std::string key(1, static_cast<char>('1' + i));
    EXPECT_EQ(steps[1 + 2 * i], (DoneStep{DoneStep::Setting, "Caption", key, names[i]}));
    EXPECT_EQ(steps[2 + 2 * i], (DoneStep{DoneStep::Setting, "Path", key, paths[i]}));
  }
}
}  // namespace
