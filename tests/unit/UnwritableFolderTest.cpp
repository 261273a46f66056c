/*
 * Checks that the suggested folder is the given local data folder plus a fixed tail, joined by one
 * backslash whether or not the input ends in one, and that an empty input gives the literal
 * %LOCALAPPDATA%.
 */
#include "UnwritableFolder.h"

#include <gtest/gtest.h>

namespace {
struct SuggestionCase {
  const char* localAppData;
  const char* suggested;
};

TEST(SuggestedProgramFolder, LiesUnderTheUsersProgramsOrNamesTheVariable) {
  const SuggestionCase cases[] = {
      {"C:\\Users\\Ann\\AppData\\Local",
       "C:\\Users\\Ann\\AppData\\Local\\Programs\\Vantrel by Kelm"},
      {"C:\\Users\\Ann\\AppData\\Local\\",
       "C:\\Users\\Ann\\AppData\\Local\\Programs\\Vantrel by Kelm"},
      {"D:\\", "D:\\Programs\\Vantrel by Kelm"},
      {"", "%LOCALAPPDATA%\\Programs\\Vantrel by Kelm"},
  };
  for (const SuggestionCase& c : cases) {
    EXPECT_EQ(SuggestedProgramFolder(c.localAppData), c.suggested) << '"' << c.localAppData << '"';
  }
}
}  // namespace
