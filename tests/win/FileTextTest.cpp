#include "FileText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempFolder.h"

namespace {
// A file longer than its reader's limit is not read at all: the installation
// log and the shortcut script count their bytes in five digits.
TEST(FileText, AWholeFileIsReadUpToItsLimitOnly) {
  TempFolder folder;
  const std::string path = folder / "Instal.log";
  struct Case {
    std::size_t size;
    std::size_t limit;
    bool read;
  };
  const Case cases[] = {
      {0, 0, true}, {99999, 99999, true}, {100000, 99999, false}, {5, 0x7fffffff, true}};
  for (const Case& c : cases) {
    const std::string bytes(c.size, 'x');
    ASSERT_EQ(WriteWholeFile(path, bytes), 0u);
    const std::optional<std::string> got = ReadWholeFile(path, c.limit);
    EXPECT_EQ(got, c.read ? std::optional<std::string>(bytes) : std::nullopt) << c.size;
  }
  EXPECT_EQ(ReadWholeFile(folder / "absent"), std::nullopt);
}
}  // namespace
