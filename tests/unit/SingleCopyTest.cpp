#include "SingleCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {
TEST(SingleCopy, OneInstanceNamePerProgramFolderInAnyCase) {
  EXPECT_EQ(InstanceName("C:\\Program Files\\Vantrel by Kelm"),
            "Vantrel by Kelm:0d55499e171d1df9613822fd1cd09bdd");
  EXPECT_EQ(InstanceName("C:\\PROGRAM FILES\\VANTREL"), InstanceName("c:\\program files\\vantrel"));
  EXPECT_EQ(InstanceName(u8"C:\\Pr\u00DCFUNG"), InstanceName(u8"c:\\pr\u00FCfung"));
  EXPECT_EQ(InstanceName("C:\\Tools\\Vantrel"), InstanceName("C:/Tools/Vantrel"));
  EXPECT_NE(InstanceName("C:\\One"), InstanceName("C:\\Two"));
}

// Kernel object names longer than MAX_PATH (260) cannot be made, and a
// program may start from a folder far longer than that.
TEST(SingleCopy, InstanceNamesHaveOneLengthAndTellLongFoldersApart) {
  const std::string base = "C:\\" + std::string(240, 'x');
  const std::string folders[] = {"",         "C:",       base + "a",
                                 base + "b", "b" + base, base + std::string(30000, 'y')};
  for (const std::string& folder : folders) {
    EXPECT_EQ(InstanceName(folder).size(), 48u) << folder.size();
  }
  EXPECT_NE(InstanceName(base + "a"), InstanceName(base + "b"));
  EXPECT_NE(InstanceName("a" + base), InstanceName("b" + base));
}

TEST(SingleCopy, OnlyAnObjectThatExistsMeansAnotherCopy) {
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
