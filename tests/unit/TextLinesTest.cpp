/*
 * Tests that text splits at CR LF, a lone CR or a lone LF, and that a line end at the very end
 * starts no further line.
 */
#include "TextLines.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {
TEST(TextLines, EndAtCrLfOrALoneCrOrLf) {
  const auto lines = SplitLines("a\r\nb\rc\nd\r\n\r\ne");
  const std::vector<std::string_view> expected{"a", "b", "c", "d", "", "e"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(SplitLines("a\r\n").size(), 1u);
  EXPECT_TRUE(SplitLines("").empty());
  EXPECT_TRUE(EndsInOpenLine("a\r\nb"));
  EXPECT_FALSE(EndsInOpenLine("a\r\n"));
  EXPECT_FALSE(EndsInOpenLine(""));
}
}  // namespace
