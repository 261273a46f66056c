#include "ReadMeText.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const std::string kLeftOut =
    "\r\n(The rest of this file is left out: it is longer than a read-me. Open it in a text "
    "editor to read it whole.)";

struct ReadMeCase {
  const char* what;
  std::string start;
  unsigned long long size;
  std::string shown;
};

TEST(ReadMeText, AFileIsShownWholeOrUpToALineEndAndSaysTheRestIsLeftOut) {
  const std::string lines = "First line\r\nSecond line\r\n";
  const ReadMeCase cases[] = {
      {"whole", lines, lines.size(), lines},
      {"whole, no final line end", "a\r\nb", 4, "a\r\nb"},
      {"whole, in its code page", "Caf\xE9\r\n", 6, "Caf\xC3\xA9\r\n"},
      {"empty", "", 0, ""},
      {"cut in a line", lines + "Third li", 1000, lines + kLeftOut},
      {"cut at a line end", lines, 1000, lines + kLeftOut},
      {"cut in a line of UTF-8",
       "\xEF\xBB\xBF"
       "a\r\n\xC3\xA9\xC3",
       1000, "a\r\n" + kLeftOut},
      {"one line, cut", "abc", 1000, "ab\r\n" + kLeftOut},
      {"one line of UTF-8, cut in its last character", "\xEF\xBB\xBF\xC3\xA9\xC3\xA9\xC3", 1000,
       "\xC3\xA9\xC3\xA9\r\n" + kLeftOut},
      {"UTF-16, cut in a line",
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0b\0",
                   10),
       1000, "a\r\n" + kLeftOut},
  };
  for (const ReadMeCase& c : cases) {
    EXPECT_EQ(ReadMeShown(c.start, c.size, Windows1252()), c.shown) << c.what;
  }
}
}  // namespace
