#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "InstallLog.h"
#include "TextLines.h"
#include "UninstallPlan.h"

namespace {

const std::string kHeader = "*** DO NOT EDIT OR DELETE THIS INSTALLATION LOG FILE *** #";

TEST(StampedLog, PutsTheCheckLineOnTopAndDropsEveryStarredLine) {
  const std::string log =
      "Program Files<Caption\r\n"
      "*** DO NOT EDIT OR DELETE THIS INSTALLATION LOG FILE *** #xy00000z\r\n"
      "C:\\Vantrel<InstallPath\r\n"
      "a *** marked line\r\n"
      "\r\n"
      "last line without its end";
  const auto stamped = StampedLog(log);
  ASSERT_TRUE(stamped);
  const std::string kept =
      "Program Files<Caption\r\nC:\\Vantrel<InstallPath\r\n\r\nlast line without its end\r\n";
  // 'P'+4, 'r'-3, 'g'+6
  EXPECT_EQ(*stamped, kHeader + "To00144m\r\n" + kept);
  EXPECT_EQ(stamped->size(), 144u);
}

TEST(StampedLog, TheSizeOnLineOneIsTheFileSize) {
  const auto stamped = StampedLog("Vantrel by Kelm<Caption\r\nVantrel.lnk<StartMenuLink\r\n");
  ASSERT_TRUE(stamped);
  EXPECT_EQ(kHeader.size(), 58u);
  EXPECT_EQ(stamped->substr(0, 68), kHeader + "Z^00120z\r\n");
  EXPECT_EQ(std::stoul(stamped->substr(60, 5)), stamped->size());
  // Stamping again changes nothing: the old check line goes, a new one comes.
  EXPECT_EQ(StampedLog(*stamped), stamped);
}

TEST(StampedLog, HundredKeptBytesMake00168) {
  std::string log = "Vantrel by Kelm<Caption\r\n";
  log += std::string(100 - log.size() - 2, 'x') + "\r\n";
  ASSERT_EQ(log.size(), 100u);
  const auto stamped = StampedLog(log);
  ASSERT_TRUE(stamped);
  EXPECT_EQ(stamped->substr(58, 10), "Z^00168z\r\n");
  EXPECT_EQ(stamped->size(), 168u);
}

std::string LogOfKeptSize(std::size_t size) {
  std::string log = "Vantrel by Kelm<Caption\r\n";
  while (log.size() + 100 <= size) log += std::string(98, 'x') + "\r\n";
  log += std::string(size - log.size() - 2, 'y') + "\r\n";
  return log;
}

struct RefusedLog {
  const char* name;
  std::string log;
};

class StampRefused : public testing::TestWithParam<RefusedLog> {};

TEST_P(StampRefused, GivesNothing) { EXPECT_FALSE(StampedLog(GetParam().log)); }

INSTANTIATE_TEST_SUITE_P(
    Logs, StampRefused,
    testing::Values(RefusedLog{"NoCaption", "Vantrel.lnk<StartMenuLink\r\n"},
                    RefusedLog{"CaptionOfThree", "Abc<Caption\r\n"}, RefusedLog{"EmptyLog", ""},
                    RefusedLog{"OneByteOver32767", LogOfKeptSize(32767 - 68 + 1)},
                    RefusedLog{"CheckCharacterOver255",
                               "\xff"
                               "bcd<Caption\r\n"},
                    RefusedLog{"CheckCharacterBelow0",
                               "a\x01"
                               "cd<Caption\r\n"}),
    [](const testing::TestParamInfo<RefusedLog>& test) { return std::string(test.param.name); });

TEST(StampedLog, ALogOfExactly32767BytesIsStamped) {
  const auto stamped = StampedLog(LogOfKeptSize(32767 - 68));
  ASSERT_TRUE(stamped);
  EXPECT_EQ(stamped->size(), 32767u);
  EXPECT_EQ(stamped->substr(60, 5), "32767");
}

TEST(StampedLog, TheLastCaptionCountsAndFourCharactersAreEnough) {
  const auto stamped = StampedLog("Longer caption<Caption\r\nAbcd<Caption\r\n");
  ASSERT_TRUE(stamped);
  EXPECT_EQ(stamped->substr(58, 2), "E_");  // 'A'+4, 'b'-3
  EXPECT_EQ((*stamped)[65], 'j');           // 'd'+6
}

struct CheckCase {
  const char* name;
  std::string caption;
  std::optional<std::string> check;  // the 1st, 2nd and 4th characters moved by +4, -3, +6
};

class CheckCharacters : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckCharacters, MoveByTheOffsetsAndNeverBreakTheLine) {
  EXPECT_EQ(LogCheckCharacters(GetParam().caption), GetParam().check);
}

INSTANTIATE_TEST_SUITE_P(Captions, CheckCharacters,
                         testing::Values(CheckCase{"Ordinary", "Program Files", "Tom"},
                                         CheckCase{"FirstGivesLineFeed",
                                                   "\x06"
                                                   "bcd",
                                                   "J_j"},
                                         CheckCase{"FirstGivesCarriageReturn", "\tbcd", "M_j"},
                                         CheckCase{"SecondGivesLineFeed", "a\rcd", "eJj"},
                                         CheckCase{"SecondGivesCarriageReturn",
                                                   "a\x10"
                                                   "cd",
                                                   "eMj"},
                                         CheckCase{"FourthGivesLineFeed", "abc\x04", "e_J"},
                                         CheckCase{"FourthGivesCarriageReturn", "abc\x07", "e_M"},
                                         CheckCase{"AllThreeBreakLines",
                                                   "\x06\x10"
                                                   "c\x04",
                                                   "JMJ"},
                                         CheckCase{"TabAndShiftOutStay",
                                                   "\x05"
                                                   "bc\x08",
                                                   "\t_\x0e"},
                                         CheckCase{"ThreeCharacters", "abc", std::nullopt},
                                         CheckCase{"Over255",
                                                   "\xff"
                                                   "bcd",
                                                   std::nullopt},
                                         CheckCase{"Below0",
                                                   "a\x01"
                                                   "cd",
                                                   std::nullopt}),
                         [](const testing::TestParamInfo<CheckCase>& test) {
                           return std::string(test.param.name);
                         });

TEST(StampedLog, ACaptionGivingCarriageReturnKeepsTheCheckLineWhole) {
  const std::string log = "\tabc<Caption\r\nC:\\Vantrel<InstallPath\r\n";
  const auto stamped = StampedLog(log);
  ASSERT_TRUE(stamped);
  // Tab+4 is CR, written as "M"; 'a'-3, 'c'+6.
  EXPECT_EQ(*stamped, kHeader + "M^00106i\r\n" + log);
}

class LineBreakingCaption : public testing::TestWithParam<std::string> {};

TEST_P(LineBreakingCaption, StampsToOneCheckLineThatReadsSoundAndStaysUnderASecondStamp) {
  const std::string log = GetParam() + "<Caption\r\nC:\\Vantrel<InstallPath\r\n";
  const auto stamped = StampedLog(log);
  ASSERT_TRUE(stamped);
  EXPECT_EQ(SplitLines(*stamped).size(), 3u);
  EXPECT_EQ(stamped->find_first_of("\r\n"), kCheckLineBytes - 2);
  EXPECT_TRUE(IsStampedLog(*stamped));
  EXPECT_EQ(StampedLog(*stamped), stamped);
}

INSTANTIATE_TEST_SUITE_P(Captions, LineBreakingCaption,
                         testing::Values("\x06Vantrel", "\tVantrel", "V\x10ntrel", "Van\x04rel",
                                         "Van\x07rel", "\x06\x10n\x07rel"));

TEST(StampedLog, KeepsACaptionLineThatHoldsThreeStars) {
  const std::string log =
      "*** Vantrel ***<Caption\r\n"
      "an old *** line\r\n"
      "C:\\Vantrel<InstallPath\r\n";
  const auto stamped = StampedLog(log);
  ASSERT_TRUE(stamped);
  // '*'+4, '*'-3, ' '+6
  EXPECT_EQ(*stamped,
            kHeader + ".'00117&\r\n*** Vantrel ***<Caption\r\nC:\\Vantrel<InstallPath\r\n");
  EXPECT_TRUE(IsStampedLog(*stamped));
  EXPECT_EQ(StampedLog(*stamped), stamped);
}

std::string Replaced(std::string text, std::size_t at, std::string_view by) {
  return text.replace(at, by.size(), by);
}

const std::string kSound = *StampedLog("Vantrel by Kelm<Caption\r\nVantrel.lnk<StartMenuLink\r\n");

struct ReadCase {
  const char* name;
  std::string log;
  bool sound;
};

class StampedLogReader : public testing::TestWithParam<ReadCase> {};

TEST_P(StampedLogReader, TellsAnIntactLogFromADamagedOne) {
  EXPECT_EQ(IsStampedLog(GetParam().log), GetParam().sound);
}

INSTANTIATE_TEST_SUITE_P(
    Logs, StampedLogReader,
    testing::Values(ReadCase{"AsStamped", kSound, true},
                    ReadCase{"OneByteMore", kSound + "x", false},
                    ReadCase{"OneByteLess", kSound.substr(0, kSound.size() - 1), false},
                    ReadCase{"FirstCheckCharacterEdited", Replaced(kSound, 58, "Y"), false},
                    ReadCase{"SecondCheckCharacterEdited", Replaced(kSound, 59, "_"), false},
                    ReadCase{"ThirdCheckCharacterEdited", Replaced(kSound, 65, "y"), false},
                    ReadCase{"CaptionEdited", Replaced(kSound, 68, "W"), false},
                    ReadCase{"HeaderEdited", Replaced(kSound, 4, "d"), false},
                    ReadCase{"SizeNotDigits", Replaced(kSound, 60, "0012x"), false},
                    ReadCase{"CheckLineLonger", Replaced(kSound, 66, "x\r"), false},
                    ReadCase{"Unstamped", "Vantrel by Kelm<Caption\r\n", false},
                    ReadCase{"Empty", "", false},
                    ReadCase{"CheckLineBrokenInTwo",
                             kHeader + "\r^00082i\r\n\x09"
                                       "abc<Caption\r\n",
                             false}),
    [](const testing::TestParamInfo<ReadCase>& test) { return std::string(test.param.name); });

const ShortcutScript kScript{
    {{"Vantrel.exe", "Vantrel by Kelm", true}, {"Readme.txt", "Read Me", true}},
    {"Vantrel.exe", "Vantrel on the desktop", true},
    std::string("Vantrel by Kelm")};

TEST(InstallLogBlock, ListsShortcutsDesktopFolderAndPrograms) {
  EXPECT_EQ(InstallLogBlock({kScript, true, "C:\\users\\me\\Desktop", "My Tools",
                             "C:\\users\\me\\Start Menu\\Programs"}),
            "Vantrel by Kelm.lnk<StartMenuLink\r\n"
            "Read Me.lnk<StartMenuLink\r\n"
            "Vantrel on the desktop.lnk<DeskTopLink\r\n"
            "C:\\users\\me\\Desktop<DeskTopPath\r\n"
            "My Tools<StartMenuFolder\r\n"
            "C:\\users\\me\\Start Menu\\Programs<StartMenuPath\r\n");
}

TEST(InstallLogBlock, WithoutTheDesktopBoxHasNoDesktopLines) {
  EXPECT_EQ(InstallLogBlock({kScript, false, "C:\\users\\me\\Desktop", "My Tools",
                             "C:\\users\\me\\Start Menu\\Programs"}),
            "Vantrel by Kelm.lnk<StartMenuLink\r\n"
            "Read Me.lnk<StartMenuLink\r\n"
            "My Tools<StartMenuFolder\r\n"
            "C:\\users\\me\\Start Menu\\Programs<StartMenuPath\r\n");
}

TEST(InstallLogBlock, TheUninstallEntryComesLastAndTheUninstallerFollowsAll) {
  const std::string key = UninstallKeyFor("C:\\Apps\\Vantrel");
  const std::string block =
      InstallLogBlock({kScript, true, "C:\\users\\me\\Desktop", "My Tools", "C:\\Programs", key});
  EXPECT_EQ(block.substr(block.find("C:\\Programs<")),
            "C:\\Programs<StartMenuPath\r\n" + key + "<UninstallKey\r\n");
  const auto plan =
      ReadUninstallPlan(*StampedLog("Vantrel by Kelm<Caption\r\n" + block),
                        {"C:\\Apps\\Vantrel", "C:\\Programs", "C:\\users\\me\\Desktop", {}});
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->startMenuLinks.size(), 2u);
  EXPECT_EQ(plan->desktopLink, "C:\\users\\me\\Desktop\\Vantrel on the desktop.lnk");
  EXPECT_EQ(plan->uninstallKey, key);
  EXPECT_TRUE(plan->refused.empty());
}

}  // namespace

namespace {
struct StoredLogCase {
  const char* what;
  std::string stored;
  std::string block;
  std::string expected;  // the log with the block, before its stamp
};

// The log keeps the code page while the block fits it; a name outside it
// turns the whole log to UTF-8 after its byte-order mark.
TEST(StoredLog, KeepsItsFormWhileItCanAndTurnsToUtf8OtherwiseEveryLineKept) {
  const std::string shipped = "Vantrel by Kelm<Caption\r\n\xC4rger.txt<File\r\n";
  const StoredLogCase cases[] = {
      {"page letters", shipped, u8"\u00DCber.lnk<StartMenuLink\r\n",
       shipped + "\xDC"
                 "ber.lnk<StartMenuLink\r\n"},
      {"an open last line", "Vantrel by Kelm<Caption", "A.lnk<StartMenuLink\r\n",
       "Vantrel by Kelm<Caption\r\nA.lnk<StartMenuLink\r\n"},
      {"a name outside the page", shipped,
       u8"\u042F\u0440\u043B\u044B\u043A\u0438<StartMenuFolder\r\n",
       u8"\uFEFFVantrel by Kelm<Caption\r\n\u00C4rger.txt<File\r\n"
       u8"\u042F\u0440\u043B\u044B\u043A\u0438<StartMenuFolder\r\n"},
      {"already UTF-8", "\xEF\xBB\xBFVantrel by Kelm<Caption\r\n", "A.lnk<StartMenuLink\r\n",
       "\xEF\xBB\xBFVantrel by Kelm<Caption\r\nA.lnk<StartMenuLink\r\n"},
      {"missing", "", u8"\u6587<StartMenuFolder\r\n", u8"\uFEFF\u6587<StartMenuFolder\r\n"},
  };
  for (const StoredLogCase& c : cases) {
    EXPECT_EQ(LogWithBlock(c.stored, c.block, Windows1252()), c.expected) << c.what;
  }
}

TEST(StoredLog, AUtf8LogIsStampedAfterItsMarkAndCountsIt) {
  const std::string body = u8"Vantrel by Kelm<Caption\r\n\u042F.lnk<StartMenuLink\r\n";
  const auto stamped = StampedStoredLog("\xEF\xBB\xBF" + body);
  ASSERT_TRUE(stamped);
  // The same check line as the bytes after the mark would get, three bytes larger.
  const auto plain = StampedLog(body);
  ASSERT_TRUE(plain);
  EXPECT_EQ(stamped->substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(stamped->substr(3, 60), plain->substr(0, 60));
  EXPECT_EQ(std::stoul(stamped->substr(63, 5)), stamped->size());
  EXPECT_EQ(stamped->size(), plain->size() + 3);
  EXPECT_EQ(StampedStoredLog(*stamped), stamped);

  EXPECT_EQ(IntactLogText(*stamped, Windows1252()), stamped->substr(3));
  EXPECT_FALSE(IntactLogText(*plain, Windows1252()) == std::nullopt);
  EXPECT_EQ(IntactLogText("\xEF\xBB\xBF" + *plain, Windows1252()), std::nullopt);  // size off by 3
  EXPECT_EQ(IntactLogText(stamped->substr(3), Windows1252()), std::nullopt);       // mark gone
  // An ANSI log reads as UTF-8 text.
  const auto ansi = StampedLog("Vantrel by Kelm<Caption\r\n\xC4.lnk<StartMenuLink\r\n");
  ASSERT_TRUE(ansi);
  EXPECT_EQ(IntactLogText(*ansi, Windows1252()), FromCodePage(*ansi, Windows1252()));
}
}  // namespace
