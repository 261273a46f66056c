/*
 * Checks reading and writing of INI settings against real files in a temporary folder. Tests write
 * through WriteSetting, then look both at what ReadSetting returns and at the stored bytes, since
 * a value can read back well while line ends, order or encoding have changed. The fixture tests
 * start from a known file written anew for each; the others start with no file at all.
 */
#include "Settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "TempFolder.h"
#include "Unicode.h"

namespace {
// Holds the cases the tests lean on: a value with blanks around it, a key with an empty value, and
// blank lines between sections.
const std::string kFixture =
    "[Caption]\r\n"
    "1=C:\\ Drive\r\n"
    "2=  padded  \r\n"
    "\r\n"
    "[Path]\r\n"
    "1=C:\\\r\n"
    "2=\r\n"
    "\r\n"
    "[Mode]\r\n"
    "ExplorerMode=Normal\r\n";

struct ReadCase {
  const char* section;
  const char* key;
  const char* expected;
};

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(file, kFixture); }
  TempFolder folder;
  // Built from folder, so it must stay declared after it.
  std::string file = folder / "Vantrel.ini";
};

TEST_F(SettingsFile, ReadsValuesWithNamesInAnyCaseAndMissingAsEmpty) {
  const ReadCase cases[] = {
      {"Caption", "1", "C:\\ Drive"},
      {"caption", "1", "C:\\ Drive"},
      {"CAPTION", "2", "padded"},  // blanks around a value are removed
      {"Path", "1", "C:\\"},
      {"Path", "2", ""},
      {"mode", "explorermode", "Normal"},
      {"Path", "9", ""},             // missing key
      {"LeftClick", "Default", ""},  // missing section
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(ReadSetting(file, c.section, c.key), c.expected) << c.section << "/" << c.key;
  }
  EXPECT_EQ(ReadSetting(folder / "absent.ini", "Caption", "1"), "");
}

TEST_F(SettingsFile, ValuesOfAnyLengthReadBackWhole) {
  // The lengths step across 80 and 256, where a fixed buffer would cut the value, and then go far
  // beyond.
  for (const std::size_t length : {79u, 80u, 81u, 255u, 256u, 257u, 1000u, 5000u}) {
    // Letters follow their position: the first after the prefix is D (3 % 26), and a value of 79
    // ends in A (78 % 26). A cut or shifted value therefore differs from what was written.
    std::string value = "C:\\";
    while (value.size() < length) value += static_cast<char>('A' + value.size() % 26);
    WriteSetting(file, "Path", "3", value);
    EXPECT_EQ(ReadSetting(file, "Path", "3"), value) << length;
  }
}

// The lines of a profile file, each of which must end in CR LF. The
// platform may drop blank lines and blanks around values when it rewrites.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    // For "[Path]\r\n1=\r\n" the ends found are 6 and 10, and start moves from 0 to 8 to 12, the
    // size. Without a final CR LF the rest is still taken as a line, after the failure is noted.
    const auto end = bytes.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "last line without CR LF";
    const std::string line = bytes.substr(start, end - start);
    EXPECT_EQ(line.find('\n'), std::string::npos) << "lone LF in " << line;
    if (!line.empty()) lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

TEST_F(SettingsFile, WriteReplacesInPlaceAndKeepsCrLf) {
  // The lower-case name must find [Path] and leave its heading as it was, not add a second
  // section.
  WriteSetting(file, "path", "1", "D:\\WORK");
  WriteSetting(file, "Mode", "ExplorerMode", "Explore");
  const std::vector<std::string> expected = {
      "[Caption]",  "1=C:\\ Drive", "2=padded", "[Path]",
      "1=D:\\WORK", "2=",           "[Mode]",   "ExplorerMode=Explore"};
  EXPECT_EQ(CrLfLines(ReadBytes(file)), expected);
}

TEST_F(SettingsFile, WriteAddsMissingKeyToItsSectionAndMissingSectionAtTheEnd) {
  WriteSetting(file, "Caption", "3", "Work");
  WriteSetting(file, "TrayIcon", "Default", "2");
  const std::string text = ReadBytes(file);
  const auto caption3 = text.find("3=Work\r\n");
  // Must come before the position check, which means nothing if the line was not found.
  ASSERT_NE(caption3, std::string::npos) << text;
  EXPECT_LT(caption3, text.find("[Path]"));
  EXPECT_NE(text.find("[TrayIcon]\r\nDefault=2\r\n"), std::string::npos) << text;
  EXPECT_GT(text.find("[TrayIcon]"), text.find("[Mode]"));
  EXPECT_EQ(ReadSetting(file, "TrayIcon", "Default"), "2");
}

TEST_F(SettingsFile, EmptyValueKeepsTheKeyWithNothingBehindTheEqualsSign) {
  WriteSetting(file, "Path", "1", "");
  // Looks at the bytes because ReadSetting gives an empty string for a missing key too and could
  // not tell the two apart.
  EXPECT_NE(ReadBytes(file).find("[Path]\r\n1=\r\n"), std::string::npos);
}

// Values are UTF-8. The file keeps its single bytes while every value fits
// the ANSI code page, and turns to UTF-16 for one that does not.
TEST_F(SettingsFile, PageLettersKeepTheFileInItsBytes) {
  // The literal is split after \xFC because the f of fung is a hex digit and would become part of
  // the escape. The R after \xC4 is not one, so that text needs no split.
  WriteBytes(file,
             "[Caption]\r\n1=Pr\xFC"
             "fung\r\n[Path]\r\n1=C:\\\xC4RGER\r\n");
  EXPECT_EQ(ReadSetting(file, "Caption", "1"), u8"Pr\u00FCfung");
  EXPECT_EQ(ReadSetting(file, "Path", "1"), u8"C:\\\u00C4RGER");
  WriteSetting(file, "Caption", "1", u8"\u00DCber");
  EXPECT_EQ(ReadBytes(file),
            "[Caption]\r\n1=\xDC"
            "ber\r\n[Path]\r\n1=C:\\\xC4RGER\r\n");
}

TEST_F(SettingsFile, AValueOutsideThePageTurnsTheFileToUtf16WithEveryValueKept) {
  // The extra value holds a byte above ASCII that this test never rewrites, so it comes out right
  // only if the old bytes are decoded when the file changes form.
  WriteBytes(file, kFixture +
                       "[Extra]\r\nWord=Pr\xFC"
                       "fung\r\n");
  // The last character lies beyond U+FFFF and takes two UTF-16 units, D83D DCC1, which must join
  // again on reading.
  const std::string cyrillic = u8"C:\\\u041f\u0430\u043f\u043a\u0430 \U0001F4C1";
  ASSERT_EQ(WriteSetting(file, "Path", "2", cyrillic), 0u);
  const std::string bytes = ReadBytes(file);
  EXPECT_EQ(StoredForm(bytes), TextForm::kUtf16);
  const std::vector<std::string> expected = {
      "[Caption]", "1=C:\\ Drive",       "2=padded", "[Path]",
      "1=C:\\",    "2=" + cyrillic,      "[Mode]",   "ExplorerMode=Normal",
      "[Extra]",   u8"Word=Pr\u00FCfung"};
  // Decoded first, as CrLfLines looks for CR and LF in adjacent bytes, and in UTF-16 a zero byte
  // stands between them.
  EXPECT_EQ(CrLfLines(DecodeStored(bytes, Windows1252())), expected);
  EXPECT_EQ(ReadSetting(file, "Path", "2"), cyrillic);
  EXPECT_EQ(ReadSetting(file, "Caption", "1"), "C:\\ Drive");
  // Later values of any kind keep the Unicode form.
  WriteSetting(file, "Mode", "ExplorerMode", "Explore");
  EXPECT_EQ(StoredForm(ReadBytes(file)), TextForm::kUtf16);
  EXPECT_EQ(ReadSetting(file, "Mode", "ExplorerMode"), "Explore");
  EXPECT_EQ(ReadSetting(file, "Path", "2"), cyrillic);
}

TEST(SettingsNewFile, AValueOutsideThePageMakesAUtf16File) {
  TempFolder folder;
  const std::string file = folder / "Vantrel.ini";
  WriteSetting(file, "Caption", "1", u8"\u6587\u4ef6");
  const std::string bytes = ReadBytes(file);
  EXPECT_EQ(StoredForm(bytes), TextForm::kUtf16);
  EXPECT_EQ(CrLfLines(DecodeStored(bytes, Windows1252())),
            (std::vector<std::string>{"[Caption]", u8"1=\u6587\u4ef6"}));
  EXPECT_EQ(ReadSetting(file, "Caption", "1"), u8"\u6587\u4ef6");
}

TEST(SettingsNewFile, WriteCreatesAMissingFileWithCrLf) {
  TempFolder folder;
  const std::string file = folder / "Vantrel.ini";
  WriteSetting(file, "Mode", "ExplorerMode", "Explore");
  EXPECT_EQ(ReadBytes(file), "[Mode]\r\nExplorerMode=Explore\r\n");
}
}  // namespace
