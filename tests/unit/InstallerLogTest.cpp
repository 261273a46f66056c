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
