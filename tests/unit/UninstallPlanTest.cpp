#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "InstallLog.h"
#include "UninstallPlan.h"

namespace {

const std::string kKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vantrel by Kelm 0123abcd";

// The log as the installer leaves it: caption, block, stamped.
std::string Stamped(const std::string& block) {
  return *StampedLog("Vantrel by Kelm<Caption\r\n" + block);
}

const std::string kInstalled =
    "Vantrel by Kelm.lnk<StartMenuLink\r\n"
    "Uninstall Vantrel by Kelm.lnk<StartMenuLink\r\n"
    "Vantrel by Kelm.lnk<DeskTopLink\r\n"
    "C:\\users\\me\\Desktop<DeskTopPath\r\n"
    "My Tools<StartMenuFolder\r\n"
    "C:\\users\\me\\Start Menu\\Programs<StartMenuPath\r\n" +
    kKey + "<UninstallKey\r\n";

TEST(UninstallPlan, FollowsEveryLoggedPlace) {
  const auto plan = ReadUninstallPlan(Stamped(kInstalled));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->startMenuFolder, "C:\\users\\me\\Start Menu\\Programs\\My Tools");
  EXPECT_EQ(plan->startMenuLinks,
            (std::vector<std::string>{
                "C:\\users\\me\\Start Menu\\Programs\\My Tools\\Vantrel by Kelm.lnk",
                "C:\\users\\me\\Start Menu\\Programs\\My Tools\\Uninstall Vantrel by Kelm.lnk"}));
  EXPECT_EQ(plan->desktopLink, "C:\\users\\me\\Desktop\\Vantrel by Kelm.lnk");
  EXPECT_EQ(plan->uninstallKey, kKey);
  EXPECT_TRUE(plan->refused.empty());
}

TEST(UninstallPlan, AnOlderLogWithoutDesktopOrKeyStillWorks) {
  const auto plan = ReadUninstallPlan(
      Stamped("A.lnk<StartMenuLink\r\nTools<StartMenuFolder\r\nD:\\Programs<StartMenuPath\r\n"));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->startMenuLinks, std::vector<std::string>{"D:\\Programs\\Tools\\A.lnk"});
  EXPECT_EQ(plan->desktopLink, "");
  EXPECT_EQ(plan->uninstallKey, "");
}

TEST(UninstallPlan, ALogThatIsNotIntactGivesNothing) {
  const std::string log = Stamped(kInstalled);
  std::string oneMore = log;
  oneMore.insert(100, "x");
  std::string changed = log;
  changed[log.find("My Tools")] = 'm';  // same size, caption intact: still intact
  for (const std::string& damaged :
       {std::string(), "Vantrel by Kelm<Caption\r\n" + kInstalled, oneMore, log.substr(1)}) {
    EXPECT_FALSE(ReadUninstallPlan(damaged)) << damaged;
  }
  EXPECT_TRUE(ReadUninstallPlan(changed));
}

struct Refusal {
  const char* name;
  std::string block;
  std::string refused;
};

class UninstallPlanRefuses : public testing::TestWithParam<Refusal> {};

// Each log holds one value that would lead outside the logged folders; the
// rest of the plan stays as it is.
TEST_P(UninstallPlanRefuses, ValuesThatLeaveTheirFolders) {
  const auto plan = ReadUninstallPlan(Stamped(GetParam().block));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->refused, std::vector<std::string>{GetParam().refused});
  for (const std::string& link : plan->startMenuLinks) {
    EXPECT_EQ(link.rfind("C:\\P\\T\\", 0), 0u) << link;
    EXPECT_EQ(link.find(".."), std::string::npos) << link;
  }
}

const std::string kFolder = "T<StartMenuFolder\r\nC:\\P<StartMenuPath\r\n";

INSTANTIATE_TEST_SUITE_P(
    Log, UninstallPlanRefuses,
    testing::Values(
        Refusal{"LinkClimbsUp", "..\\..\\Desktop\\Other.lnk<StartMenuLink\r\n" + kFolder,
                "..\\..\\Desktop\\Other.lnk"},
        Refusal{"LinkWithDrive", "C:\\Windows\\x.lnk<StartMenuLink\r\n" + kFolder,
                "C:\\Windows\\x.lnk"},
        Refusal{"LinkFromRoot", "\\x.lnk<StartMenuLink\r\n" + kFolder, "\\x.lnk"},
        Refusal{"NotALink", "Vantrel.exe<StartMenuLink\r\n" + kFolder, "Vantrel.exe"},
        Refusal{"DesktopWithoutPath", "D.lnk<DeskTopLink\r\n" + kFolder, "\\D.lnk"},
        Refusal{"DesktopPathRelative", "D.lnk<DeskTopLink\r\nDesktop<DeskTopPath\r\n" + kFolder,
                "Desktop\\D.lnk"},
        Refusal{"DesktopLinkClimbsUp",
                "..\\D.lnk<DeskTopLink\r\nC:\\Desk<DeskTopPath\r\n" + kFolder,
                "C:\\Desk\\..\\D.lnk"},
        Refusal{"KeyElsewhere", "Software\\Microsoft\\Windows<UninstallKey\r\n" + kFolder,
                "Software\\Microsoft\\Windows"},
        Refusal{
            "KeyTheParentItself",
            "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\<UninstallKey\r\n" + kFolder,
            "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"},
        Refusal{"KeyBelowAnEntry",
                "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\A\\B<UninstallKey\r\n" +
                    kFolder,
                "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\A\\B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UninstallPlan, AFolderNameThatClimbsUpTakesItsLinksWithIt) {
  const auto plan = ReadUninstallPlan(
      Stamped("A.lnk<StartMenuLink\r\n..<StartMenuFolder\r\nC:\\P<StartMenuPath\r\n"));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->startMenuFolder, "");
  EXPECT_TRUE(plan->startMenuLinks.empty());
  EXPECT_EQ(plan->refused, (std::vector<std::string>{"C:\\P\\..", "A.lnk"}));
}

TEST(UninstallPlan, TheKeyNameIsOneForEachFolderWhateverItsCase) {
  EXPECT_EQ(UninstallKeyFor("C:\\Apps\\Vantrel"), UninstallKeyFor("c:\\apps\\VANTREL"));
  EXPECT_NE(UninstallKeyFor("C:\\Apps\\Vantrel"), UninstallKeyFor("C:\\Apps\\Vantrel2"));
  const std::string key = UninstallKeyFor("C:\\Apps\\Vantrel");
  EXPECT_EQ(key.rfind(std::string(kUninstallKeyParent) + "Vantrel by Kelm ", 0), 0u);
  EXPECT_EQ(key.find('\\', kUninstallKeyParent.size()), std::string::npos);
}

}  // namespace
