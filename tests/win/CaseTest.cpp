#include <windows.h>

#include <gtest/gtest.h>

#include "TextRules.h"
#include "Unicode.h"
#include "Wide.h"

namespace {
// The system's own casing of every byte in its code page, which the casing
// rules must match: paths, link names and instance names are compared and
// stored in the system's case. The ANSI calls here are the reference: they
// case the page's bytes as the programs did before they took UTF-8.
TEST(Case, EveryByteCasesAsTheSystemCasesIt) {
  ASSERT_EQ(GetACP(), 1252u);
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    std::string lower = text;
    std::string upper = text;
    CharLowerBuffA(lower.data(), 1);
    CharUpperBuffA(upper.data(), 1);
    const std::string utf8 = FromCodePage(text, Windows1252());
    EXPECT_EQ(LowerCase(utf8), FromCodePage(lower, Windows1252())) << "byte 0x" << std::hex << byte;
    EXPECT_EQ(UpperCase(utf8), FromCodePage(upper, Windows1252())) << "byte 0x" << std::hex << byte;
    EXPECT_EQ(SystemUpperCase(utf8), UpperCase(utf8)) << "byte 0x" << std::hex << byte;
  }
}

// "Pr\374fung \334ber": octal escapes, as a hex escape would swallow the "f"
// and "be" after it.
TEST(Case, AWordLowerCasesAsTheSystemDoes) {
  std::string system = "Pr\374fung \334ber";
  CharLowerBuffA(system.data(), static_cast<DWORD>(system.size()));
  EXPECT_EQ(system, "pr\374fung \374ber");
  EXPECT_EQ(LowerCase(u8"Pr\u00FCfung \u00DCber"), FromCodePage(system, Windows1252()));
}

// Beyond the page the system's casing counts; what has no capital stays.
TEST(Case, PathsUpperCaseAsTheSystemDoesForAllOfUnicode) {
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
}  // namespace
