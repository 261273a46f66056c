#include <gtest/gtest.h>

#include <string>

#include "InstallLog.h"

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

}  // namespace
