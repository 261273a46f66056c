#include "FileText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempFolder.h"
#include "Wide.h"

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
// A package manager keeps settings across updates by a hard link to them: a
// rewrite goes into the file, so the other name holds the new bytes too.
TEST(FileText, ARewriteGoesIntoTheFileItselfAndCutsItBehindTheBytes) {
  struct Case {
    const char* before;  // nullptr: no file yet
    std::string bytes;
  };
  const Case cases[] = {
      {nullptr, "[Folders]\r\n"},
      {"", "[Folders]\r\n"},
      {"a much longer file than the bytes written\r\n", "short\r\n"},
      {"short\r\n", "a much longer file than the one before it\r\n"},
      {"\xFF\xFE[\0F\0", ""},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string path = folder / "Vantrel.ini";
    const std::string other = folder / "kept.ini";
    if (c.before) {
      WriteBytes(path, c.before);
      ASSERT_TRUE(CreateHardLinkW(Wide(other).c_str(), Wide(path).c_str(), nullptr));
    }
    ASSERT_EQ(WriteWholeFile(path, c.bytes), 0u) << c.before;
    EXPECT_EQ(ReadBytes(path), c.bytes);
    if (c.before) EXPECT_EQ(ReadBytes(other), c.bytes) << c.before;
  }
}

TEST(FileText, AFileThatCannotBeOpenedForWritingStaysAsItWas) {
  TempFolder folder;
  const std::string path = folder / "Browser.txt";
  WriteBytes(path, "C:\\old.exe\r\n");
  // Held open without sharing, as another program may hold it.
  const HANDLE held = CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WriteWholeFile(path, "C:\\new.exe\r\n"),
            static_cast<unsigned long>(ERROR_SHARING_VIOLATION));
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(path), "C:\\old.exe\r\n");
}
}  // namespace
