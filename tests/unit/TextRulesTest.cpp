#include "TextRules.h"
#include "Unicode.h"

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

TEST(TextRules, TrimBlanksRemovesSpacesOnly) {
  EXPECT_EQ(TrimBlanks("  C:\\My Folder  "), "C:\\My Folder");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks("\tX\t"), "\tX\t");
}

struct CaseCase {
  const char* text;
  const char* lower;
  const char* upper;
};

// Windows-1252 bytes: octal 334 and 374 are 0xDC U with diaeresis and 0xFC
// its small letter (a hex escape would swallow the letters after it); 0xDF
// sharp s and 0xB5 micro sign have no partner in the page; 0xD7 and 0xF7 are
// the multiplication and division signs; 0x8A/0x9A S with caron, 0x8C/0x9C
// OE, 0x8E/0x9E Z with caron, 0x9F/0xFF Y with diaeresis.
TEST(TextRules, CaseFollowsTheLettersOfTheCodePage) {
  const CaseCase cases[] = {
      {"Pr\374fung \334ber", "pr\374fung \374ber", "PR\334FUNG \334BER"},
      {"/MakeIni", "/makeini", "/MAKEINI"},
      {"c:\\My Folder\\\xE9", "c:\\my folder\\\xE9", "C:\\MY FOLDER\\\xC9"},
      {"\xC0\xDE\xE0\xFE", "\xE0\xFE\xE0\xFE", "\xC0\xDE\xC0\xDE"},
      {"\xD7\xF7\xDF\xB5", "\xD7\xF7\xDF\xB5", "\xD7\xF7\xDF\xB5"},
      {"\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},
      {"\x9A\x9C\x9E\xFF", "\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},
      {"@[`{\x80\xBF", "@[`{\x80\xBF", "@[`{\x80\xBF"},
      {"", "", ""},
  };
  // The table is written in the page's bytes; the rules take UTF-8.
  const auto utf8 = [](const char* bytes) { return FromCodePage(bytes, Windows1252()); };
  for (const CaseCase& c : cases) {
    EXPECT_EQ(LowerCase(utf8(c.text)), utf8(c.lower)) << c.text;
    EXPECT_EQ(UpperCase(utf8(c.text)), utf8(c.upper)) << c.text;
  }
}

// Characters outside the page, and bytes that are no UTF-8, stay as they are.
TEST(TextRules, CaseLeavesWhatThePageLacks) {
  const CaseCase cases[] = {
      {u8"Папка a", u8"Папка a", u8"Папка A"},
      {u8"x📁文", u8"x📁文", u8"X📁文"},
      {"A\xC4z\xFF", "a\xC4z\xFF", "A\xC4Z\xFF"},
  };
  for (const CaseCase& c : cases) {
    EXPECT_EQ(LowerCase(c.text), c.lower) << c.text;
    EXPECT_EQ(UpperCase(c.text), c.upper) << c.text;
  }
}

struct LineCase {
  const char* text;
  const char* first;
};

TEST(TextRules, TheFirstLineEndsAtCrLfALoneCrOrALoneLf) {
  const LineCase cases[] = {
      {"C:\\b.exe\r\nsecond\r\n", "C:\\b.exe"},
      {"C:\\b.exe\nsecond\n", "C:\\b.exe"},
      {"C:\\b.exe\rsecond\r", "C:\\b.exe"},
      {"C:\\b.exe\n\r", "C:\\b.exe"},
      {"C:\\b.exe", "C:\\b.exe"},
      {"  2  \r\n", "  2  "},
      {"\r\nsecond", ""},
      {"\nsecond", ""},
      {"\r", ""},
      {"", ""},
  };
  for (const LineCase& c : cases) EXPECT_EQ(FirstLine(c.text), c.first) << '"' << c.text << '"';
}
struct QuotedCase {
  std::string value;
  std::string quoted;
};

TEST(TextRules, AValueIsQuotedWholeUpToFortyCharactersElseItsFirstFortyAndDots) {
  const std::string x40(40, 'x');
  std::string accents;  // 41 characters of two bytes
  for (int i = 0; i < 41; ++i) accents += "\xC3\xA9";
  const QuotedCase cases[] = {
      {"", ""},
      {"Ctrl+Alt+Nothing", "Ctrl+Alt+Nothing"},
      {x40, x40},
      {x40 + "y", x40 + "..."},
      {x40 + std::string(1000, 'y'), x40 + "..."},
      // Characters, not bytes: 40 accents fit, the 41st is left out whole.
      {accents.substr(0, 80), accents.substr(0, 80)},
      {accents, accents.substr(0, 80) + "..."},
      {std::string(39, 'x') + "\xF0\x9F\x98\x80z", std::string(39, 'x') + "\xF0\x9F\x98\x80..."},
      // A stray byte is one character of its own.
      {std::string(39, 'x') + "\xFF\xFF", std::string(39, 'x') + "\xFF..."},
  };
  for (const QuotedCase& c : cases) EXPECT_EQ(QuotedValue(c.value), c.quoted) << c.value;
}
}  // namespace
