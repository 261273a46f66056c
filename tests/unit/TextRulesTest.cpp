#include "TextRules.h"

#include <gtest/gtest.h>

namespace {
struct NumberCase {
  const char* text;
  double number;
  long long rounded;
};

TEST(ReadAsNumber, TakesTheLeadingDecimalNumberAndRoundsHalvesToEven) {
  const NumberCase cases[] = {
      {"", 0, 0},      {"x", 0, 0},     {"1", 1, 1},       {"8", 8, 8},     {" 3", 3, 3},
      {"3 ", 3, 3},    {"1 2", 12, 12}, {"\t4", 4, 4},     {"2.5", 2.5, 2}, {"3.5", 3.5, 4},
      {"0.5", 0.5, 0}, {"1.5", 1.5, 2}, {"2.51", 2.51, 3}, {"-1", -1, -1},  {"-2.5", -2.5, -2},
      {"+6", 6, 6},    {"7abc", 7, 7},  {"5.", 5, 5},      {".5", 0.5, 0},  {"-", 0, 0},
      {"1e1", 10, 10}, {"2e", 2, 2},    {"3.2.1", 3.2, 3}, {"0x10", 0, 0},  {"9", 9, 9},
      {"007", 7, 7},   {"1e999", 0, 0}, {"abc7", 0, 0},
  };
  for (const NumberCase& c : cases) {
    EXPECT_DOUBLE_EQ(ReadAsNumber(c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(RoundHalfEven(ReadAsNumber(c.text)), c.rounded) << '"' << c.text << '"';
  }
}

TEST(RoundHalfEven, StaysSafeOutsideTheRangeOfWholeNumbers) {
  EXPECT_EQ(RoundHalfEven(1e300), 0);
  EXPECT_EQ(RoundHalfEven(-1e300), 0);
  EXPECT_EQ(RoundHalfEven(4503599627370495.5), 4503599627370496);
}

TEST(TextRules, PathsEndingInABackslashAreListedByTheirContent) {
  EXPECT_EQ(ListingPattern("C:\\"), "C:\\*");
  EXPECT_EQ(ListingPattern("C:\\Windows\\"), "C:\\Windows\\*");
  EXPECT_EQ(ListingPattern("C:\\Windows"), "C:\\Windows");
  EXPECT_EQ(ListingPattern(""), "");
}

TEST(TextRules, TrimAndCase) {
  EXPECT_EQ(TrimBlanks("  C:\\My Folder  "), "C:\\My Folder");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks("\tX\t"), "\tX\t");  // only blanks are trimmed
  EXPECT_EQ(LowerAscii("/MakeIni \xC9"), "/makeini \xC9");
  EXPECT_EQ(UpperAscii("c:\\My Folder\\\xE9"), "C:\\MY FOLDER\\\xE9");
}
}  // namespace
