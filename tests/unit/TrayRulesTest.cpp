#include "TrayRules.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {
struct CallbackCase {
  unsigned message;
  CallbackAction action;
};

TEST(TrayRules, OnlyButtonPressesAct) {
  const CallbackCase cases[] = {
      {0x0200, CallbackAction::Nothing},   {0x0201, CallbackAction::OpenDefault},
      {0x0202, CallbackAction::Nothing},   {0x0203, CallbackAction::Nothing},
      {0x0204, CallbackAction::PopUpMenu}, {0x0205, CallbackAction::Nothing},
      {0x0206, CallbackAction::Nothing},   {0x0207, CallbackAction::Nothing},
      {0x0208, CallbackAction::Nothing},   {0, CallbackAction::Nothing},
  };
  for (const CallbackCase& c : cases) EXPECT_EQ(DecideCallback(c.message), c.action) << c.message;
}

struct DefaultCase {
  bool enabled;
  CheckState check;
  bool exists;
  bool checkedForClick;
  DefaultAction action;
};

TEST(TrayRules, ALeftClickWaitsForTheDefaultsCheckAndOpensOnlyAnExistingFolder) {
  using C = CheckState;
  using A = DefaultAction;
  const DefaultCase cases[] = {
      // Before any check for this click: a disabled entry pops up the menu,
      // an enabled one has its folder checked first.
      {false, C::Answered, false, false, A::PopUpMenu},
      {false, C::Answered, true, false, A::PopUpMenu},
      {false, C::Unknown, false, false, A::PopUpMenu},
      {true, C::Answered, true, false, A::CheckFolder},
      {true, C::Answered, false, false, A::CheckFolder},
      // Whatever the entry shows, a pending check is waited for.
      {true, C::Pending, false, true, A::Wait},
      {false, C::Pending, false, true, A::Wait},
      // The answer for this click: an existing folder opens; a missing one
      // (or one that cannot be examined) is reported when the entry was
      // enabled, and pops up the menu when it was shown disabled.
      {true, C::Answered, true, true, A::Open},
      {false, C::Answered, true, true, A::Open},
      {true, C::Answered, false, true, A::ReportMissing},
      {false, C::Answered, false, true, A::PopUpMenu},
  };
  for (const DefaultCase& c : cases) {
    EXPECT_EQ(DecideDefault({c.enabled, c.check, c.exists, c.checkedForClick}), c.action)
        << c.enabled << static_cast<int>(c.check) << c.exists << c.checkedForClick;
  }
}

TEST(TrayRules, PicturesForTheIconSetting) {
  const std::pair<long long, int> cases[] = {{0, 101}, {1, 102}, {2, 103}, {3, 104},
                                             {4, 101}, {5, 101}, {-1, 101}};
  for (const auto& [n, picture] : cases) EXPECT_EQ(TrayPictureFor(n), picture) << n;
}

TEST(TrayRules, NewIconLinesWithoutAPictureKeepTheIcon) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"2", 103},          {" 1 ", 102},          {"0", 101},
      {"3", 104},          {"2.5", 103},          {"1.5", 103},
      {"4", std::nullopt}, {"-1", std::nullopt},  {"", std::nullopt},
      {"x", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
  };
  for (const auto& [line, picture] : cases) {
    EXPECT_EQ(PictureFromNewIconLine(line), picture) << '"' << line << '"';
  }
}

TEST(TrayRules, AWaitLastsAboutNSecondsWhereverItStarts) {
  const double starts[] = {0.0, 0.49, 0.5, 0.51, 43200.25, 86399.4, 86399.6, 86399.999};
  for (double start : starts) {
    const double length = WaitLength(start, 1);
    EXPECT_GE(length, 0.5) << start;
    EXPECT_LE(length, 1.5) << start;
  }
  EXPECT_DOUBLE_EQ(WaitLength(10.25, 1), 0.75);
  EXPECT_DOUBLE_EQ(WaitLength(10.75, 1), 1.25);
}

TEST(TrayRules, OneInstanceNamePerProgramFolderInAnyCase) {
  EXPECT_EQ(InstanceName("C:\\Program Files\\Vantrel by Kelm"),
            "Vantrel by Kelm:0d55499e171d1df9613822fd1cd09bdd");
  EXPECT_EQ(InstanceName("C:\\PROGRAM FILES\\VANTREL"), InstanceName("c:\\program files\\vantrel"));
  EXPECT_EQ(InstanceName(u8"C:\\Pr\u00DCFUNG"), InstanceName(u8"c:\\pr\u00FCfung"));
  EXPECT_EQ(InstanceName("C:\\Tools\\Vantrel"), InstanceName("C:/Tools/Vantrel"));
  EXPECT_NE(InstanceName("C:\\One"), InstanceName("C:\\Two"));
}

// Kernel object names longer than MAX_PATH (260) cannot be made, and a
// program may start from a folder far longer than that.
TEST(TrayRules, InstanceNamesHaveOneLengthAndTellLongFoldersApart) {
  const std::string base = "C:\\" + std::string(240, 'x');
  const std::string folders[] = {"",         "C:",       base + "a",
                                 base + "b", "b" + base, base + std::string(30000, 'y')};
  for (const std::string& folder : folders) {
    EXPECT_EQ(InstanceName(folder).size(), 48u) << folder.size();
  }
  EXPECT_NE(InstanceName(base + "a"), InstanceName(base + "b"));
  EXPECT_NE(InstanceName("a" + base), InstanceName("b" + base));
}

TEST(TrayRules, OnlyAnObjectThatExistsMeansAnotherCopy) {
  const std::tuple<bool, unsigned long, InstanceAction> cases[] = {
      {true, 0, InstanceAction::Run},
      {true, 183, InstanceAction::EndSilently},     // ERROR_ALREADY_EXISTS
      {false, 206, InstanceAction::ReportFailure},  // ERROR_FILENAME_EXCED_RANGE
      {false, 6, InstanceAction::ReportFailure},    // ERROR_INVALID_HANDLE: another kind
      {false, 5, InstanceAction::ReportFailure},    // ERROR_ACCESS_DENIED
  };
  for (const auto& [created, error, action] : cases) {
    EXPECT_EQ(DecideInstance(created, error), action) << created << " " << error;
  }
}
}  // namespace
