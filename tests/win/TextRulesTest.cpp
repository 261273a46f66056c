#include <windows.h>

#include <gtest/gtest.h>

#include "TextRules.h"
#include "Unicode.h"

namespace {
// The system's own casing of every byte in its code page, which the casing
// rules must match: paths, link names and instance names are compared and
// stored in the system's case. The ANSI calls here are the reference: they
// case the page's bytes as the programs did before they took UTF-8.
TEST(SystemCase, EveryByteCasesAsTheSystemCasesIt) {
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
  }
}

// "Pr\374fung \334ber": octal escapes, as a hex escape would swallow the "f"
// and "be" after it.
TEST(SystemCase, AWordLowerCasesAsTheSystemDoes) {
  std::string system = "Pr\374fung \334ber";
  CharLowerBuffA(system.data(), static_cast<DWORD>(system.size()));
  EXPECT_EQ(system, "pr\374fung \374ber");
  EXPECT_EQ(LowerCase(u8"Pr\u00FCfung \u00DCber"), FromCodePage(system, Windows1252()));
}
}  // namespace
