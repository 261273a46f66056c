#include <windows.h>

#include <gtest/gtest.h>

#include "TextRules.h"
#include "Unicode.h"
#include "Wide.h"

namespace {
// Within the page the letters case as they always have (TextRules.h).
TEST(SystemUpperCase, ThePagesLettersAsUpperCaseHasThem) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string utf8 = FromCodePage(std::string(1, static_cast<char>(byte)), Windows1252());
    EXPECT_EQ(SystemUpperCase(utf8), UpperCase(utf8)) << "byte 0x" << std::hex << byte;
  }
}

// Beyond the page the system's casing counts; what has no capital stays.
TEST(SystemUpperCase, PathsUpperCaseAsTheSystemDoesForAllOfUnicode) {
  struct Row {
    const char* text;
    const char* upper;
  };
  const Row rows[] = {
      {u8"c:\\\u043f\u0430\u043f\u043a\u0430", u8"C:\\\u041f\u0410\u041f\u041a\u0410"},
      {u8"\u03b1\u03b2\u03b3", u8"\u0391\u0392\u0393"},
      {u8"\u6587\u4ef6 \U0001F4C1", u8"\u6587\u4ef6 \U0001F4C1"},
      {u8"stra\u00dfe \u00b5 \u00ff", u8"STRA\u00dfE \u00b5 \u0178"},
  };
  for (const Row& row : rows) EXPECT_EQ(SystemUpperCase(row.text), row.upper) << row.text;
}

// Whole paths, case ignored for all of Unicode as the file system ignores it.
TEST(SamePath, WholePathsWithCaseIgnored) {
  struct Row {
    const char* a;
    const char* b;
    bool same;
  };
  const Row rows[] = {
      {"C:\\Program Files\\Vantrel\\Vantrel.exe", "c:\\program files\\vantrel\\VANTREL.EXE", true},
      {u8"C:\\\u00c4rger\\Vantrel.exe", u8"c:\\\u00e4rger\\vantrel.exe", true},
      {u8"C:\\\u041f\u0430\u043f\u043a\u0430", u8"c:\\\u043f\u0430\u043f\u043a\u0410", true},
      {u8"C:\\\u03a3", u8"C:\\\u03c3", true},
      // A folder is not the file in it, nor a longer name that starts alike.
      {"C:\\Vantrel", "C:\\Vantrel\\Vantrel.exe", false},
      {"C:\\Vantrel", "C:\\Vantrel 2", false},
      {"C:\\Vantrel\\", "C:\\Vantrel", false},
      // Sharp s has no capital in one letter; it is not "ss".
      {u8"C:\\Stra\u00dfe", "C:\\STRASSE", false},
      {"", "", false},
      {"C:\\x", "", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SamePath(row.a, row.b), row.same) << row.a << " | " << row.b;
    EXPECT_EQ(SamePath(row.b, row.a), row.same) << row.b << " | " << row.a;
  }
}
}  // namespace
