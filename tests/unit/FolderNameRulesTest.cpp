#include "FolderNameRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(FolderNameRules, EachOfTheTwelveCharactersMakesANameIllegal) {
  const std::string illegal = "\\/\"*?#:<>|,;";
  ASSERT_EQ(illegal.size(), 12u);
  for (const char c : illegal) {
    EXPECT_TRUE(IsIllegalFolderNameCharacter(c)) << c;
    EXPECT_FALSE(IsLegalFolderName(std::string("My") + c + "Tools")) << c;
    EXPECT_FALSE(IsLegalFolderName(std::string(1, c))) << c;
  }
}

TEST(FolderNameRules, OtherNamesAreLegal) {
  for (const char* name :
       {"Vantrel by Kelm", "", " ", "a.b", "..", "Caf\xe9 & Co (2)", "x-y_z+!'@$%^=~"}) {
    EXPECT_TRUE(IsLegalFolderName(name)) << name;
  }
  EXPECT_FALSE(IsIllegalFolderNameCharacter(' '));
  EXPECT_FALSE(IsIllegalFolderNameCharacter('\0'));
}
}  // namespace
