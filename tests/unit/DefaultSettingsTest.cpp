/*
 * Pins the built-in settings text to one exact string, so a changed caption, a lost blank line or
 * a bare \n in place of \r\n fails.
 */
#include "DefaultSettings.h"

#include <gtest/gtest.h>

namespace {
TEST(DefaultSettings, AreTheTwentyFiveLinesByteForByte) {
  const std::string expected =
      "[Caption]\r\n1=C:\\ Drive\r\n2=Not Set\r\n3=Not Set\r\n4=Not Set\r\n5=Not Set\r\n"
      "6=Not Set\r\n7=Not Set\r\n8=Not Set\r\n\r\n"
      "[Path]\r\n1=C:\\\r\n2=\r\n3=\r\n4=\r\n5=\r\n6=\r\n7=\r\n8=\r\n\r\n"
      "[Mode]\r\nExplorerMode=Normal\r\n\r\n"
      "[LeftClick]\r\nDefault=1\r\n";
  EXPECT_EQ(DefaultSettingsText(), expected);
}
}  // namespace
