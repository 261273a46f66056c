/*
 * Checks the small files used as signals, some by their mere presence and some by their first
 * line. Each test works in its own TempFolder and compares the raw bytes on disk with what the
 * SignalFiles functions report. A file with an empty first line gives an empty string, while an
 * empty or absent file gives std::nullopt.
 */
#include "SignalFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "FileChecks.h"
#include "TempFolder.h"

namespace {
TEST(SignalFiles, CreatingAnExistingSignalLeavesItUnchanged) {
  TempFolder folder;
  const std::string amended = folder / "Amended";
  CreateSignal(amended);
  EXPECT_EQ(ReadBytes(amended), "");
  // Gives the file content that a second CreateSignal would lose if it truncated or replaced the
  // file.
  WriteBytes(amended, "kept");
  CreateSignal(amended);
  EXPECT_EQ(ReadBytes(amended), "kept");
}

TEST(SignalFiles, OneLineSignalsAreWrittenWithCrLfAndReadWithout) {
  TempFolder folder;
  const std::string newIcon = folder / "NewIcon";
  WriteSignalLine(newIcon, "2");
  EXPECT_EQ(ReadBytes(newIcon), "2\r\n");
  EXPECT_EQ(ReadSignalLine(newIcon), "2");
  WriteSignalLine(newIcon, "3");  // each write replaces the file
  EXPECT_EQ(ReadBytes(newIcon), "3\r\n");

  const std::string browser = folder / "Browser.txt";
  WriteBytes(browser, "C:\\Tools\\Browse.exe\r\nsecond line\r\n");
  EXPECT_EQ(ReadSignalLine(browser), "C:\\Tools\\Browse.exe");
  // The line end alone makes this a line, though an empty one; the file with no bytes below has no
  // line at all.
  WriteBytes(browser, "\r\n");
  EXPECT_EQ(ReadSignalLine(browser), "");
  WriteBytes(browser, "");
  EXPECT_EQ(ReadSignalLine(browser), std::nullopt);
  EXPECT_EQ(ReadSignalLine(folder / "absent"), std::nullopt);
}

// Many editors end lines in LF alone; a lone CR ends one too.
TEST(SignalFiles, AFirstLineEndsAtAnyLineEnd) {
  TempFolder folder;
  const std::string browser = folder / "Browser.txt";
  // With 511 characters the CR is at offset 511 and its LF at 512; with 512 the LF itself is at
  // offset 512. The rows with 5000 need several such pieces, and the last one ends without any
  // line end.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"C:\\Tools\\Browse.exe\n", "C:\\Tools\\Browse.exe"},
      {"C:\\Tools\\Browse.exe\nsecond line\n", "C:\\Tools\\Browse.exe"},
      {"C:\\Tools\\Browse.exe\rsecond line", "C:\\Tools\\Browse.exe"},
      {"C:\\Tools\\Browse.exe", "C:\\Tools\\Browse.exe"},
      {"\n", ""},
      // Line ends about and beyond the first piece read.
      {std::string(511, 'x') + "\r\nsecond line", std::string(511, 'x')},
      {std::string(512, 'x') + "\nsecond line", std::string(512, 'x')},
      {std::string(5000, 'x') + "\nsecond line", std::string(5000, 'x')},
      {std::string(5000, 'x'), std::string(5000, 'x')},
  };
  for (const auto& [bytes, line] : cases) {
    WriteBytes(browser, bytes);
    EXPECT_EQ(ReadSignalLine(browser), line) << bytes.size();
    EXPECT_EQ(ReadBytes(browser), bytes);  // reading changes nothing
  }
}

TEST(SignalFiles, DeleteRemovesOnlyWhatIsThere) {
  TempFolder folder;
  const std::string killTimer = folder / "KillTimer";
  CreateSignal(killTimer);
  DeleteSignal(killTimer);
  EXPECT_FALSE(FileExists(killTimer));
  DeleteSignal(killTimer);  // absent: nothing happens
  EXPECT_FALSE(FileExists(killTimer));
}
}  // namespace
