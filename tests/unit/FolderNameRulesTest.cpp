/*
 * Checks which characters a folder name may not hold, at two levels: IsIllegalFolderNameCharacter
 * takes one character as a UTF-16 unit or a code point, and IsLegalFolderName takes a whole name.
 */
#include "FolderNameRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr char kIllegal[] = "\\/\"*?#:<>|,;";

TEST(FolderNameRules, EachOfTheTwelveCharactersMakesANameIllegal) {
  const std::string illegal = kIllegal;
  ASSERT_EQ(illegal.size(), 12u);
  for (const char c : illegal) {
    EXPECT_TRUE(IsIllegalFolderNameCharacter(static_cast<char32_t>(c))) << c;
    EXPECT_TRUE(IsIllegalFolderNameCharacter(static_cast<char16_t>(c))) << c;
    EXPECT_FALSE(IsLegalFolderName(std::string("My") + c + "Tools")) << c;
    EXPECT_FALSE(IsLegalFolderName(std::string(1, c))) << c;
  }
}

// Legal means only free of the twelve characters: an empty name, a blank and ".." all pass, so a
// caller that can't use those has to test for them itself.
TEST(FolderNameRules, OtherNamesAreLegal) {
  for (const char* name : {"Vantrel by Kelm", "", " ", "a.b", "..", "Caf\xe9 & Co (2)",
                           "x-y_z+!'@$%^=~", "Программы", "Προγράμματα", "プログラム"}) {
    EXPECT_TRUE(IsLegalFolderName(name)) << name;
  }
  EXPECT_FALSE(IsIllegalFolderNameCharacter(U' '));
  // A search that took in the null at the end of a character list would refuse this one.
  EXPECT_FALSE(IsIllegalFolderNameCharacter(U'\0'));
}

// A typed character is tested whole: letters whose low byte is one of the
// twelve were once refused as that byte.
TEST(FolderNameRules, TypedLettersBeyondAsciiAreLegal) {
  const struct {
    char32_t c;
    char lowByte;  // the illegal character it would be cut to, or 0
  } letters[] = {
      {U'ќ', '\\'}, {U'Я', '/'},  {U'Т', '"'},        {U'Ъ', '*'},  {U'п', '?'}, {U'У', '#'},
      {U'к', ':'},  {U'м', '<'},  {U'о', '>'},        {U'Ѽ', '|'},  {U'Ь', ','}, {U'л', ';'},
      {U'į', '/'},  {U'Ȫ', '*'},  {U'Ŝ', '\\'},       {U'Ģ', '"'},  {U'Ŀ', '?'}, {U'ļ', '<'},
      {U'ż', '|'},  {U'ͼ', '|'},  {U'ぜ', '\\'},      {U'ぼ', '|'}, {U'Ω', 0},   {U'é', 0},
      {U'为', ':'}, {U'主', ';'}, {U'α', 0},          {U'λ', 0},    {U'Ä', 0},   {U'ß', 0},
      {U'ア', 0},   {U'日', 0},   {U'\U0001F4C1', 0},  // past UTF-16: a code point, or its two
                                                       // surrogates
      {0xD83D, 0},  {0xDCC1, 0},
  };
  for (const auto& letter : letters) {
    const auto code = static_cast<unsigned>(letter.c);
    // Proves the table itself: U+045C has the low byte 5C, the backslash. A mistyped letter would
    // otherwise pass without testing the cut.
    if (letter.lowByte != 0) {
      ASSERT_EQ(static_cast<char>(code & 0xFF), letter.lowByte) << std::hex << code;
    }
    EXPECT_FALSE(IsIllegalFolderNameCharacter(letter.c)) << std::hex << code;
    // A larger code point doesn't fit char16_t: 1F4C1 would be cut to F4C1, so its surrogates have
    // rows of their own.
    if (code <= 0xFFFF) {
      EXPECT_FALSE(IsIllegalFolderNameCharacter(static_cast<char16_t>(code))) << std::hex << code;
    }
  }
}
}  // namespace
