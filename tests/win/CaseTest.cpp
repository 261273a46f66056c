#include <windows.h>

#include <gtest/gtest.h>

#include "TextRules.h"

namespace {
// The system's own casing of every byte in its code page, which the casing
// rules must match: paths, link names and instance names are compared and
// stored in the system's case.
TEST(Case, EveryByteCasesAsTheSystemCasesIt) {
  ASSERT_EQ(GetACP(), 1252u);
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    std::string lower = text;
    std::string upper = text;
    CharLowerBuffA(lower.data(), 1);
    CharUpperBuffA(upper.data(), 1);
    EXPECT_EQ(LowerCase(text), lower) << "byte 0x" << std::hex << byte;
    EXPECT_EQ(UpperCase(text), upper) << "byte 0x" << std::hex << byte;
  }
}

// "Pr\374fung \334ber": octal escapes, as a hex escape would swallow the "f"
// and "be" after it.
TEST(Case, AWordLowerCasesAsTheSystemDoes) {
  std::string system = "Pr\374fung \334ber";
  CharLowerBuffA(system.data(), static_cast<DWORD>(system.size()));
  EXPECT_EQ(system, "pr\374fung \374ber");
  EXPECT_EQ(LowerCase("Pr\374fung \334ber"), system);
}
}  // namespace
