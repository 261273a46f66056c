#include "FolderChecks.h"

#include <gtest/gtest.h>

namespace {
constexpr unsigned kDeadline = 1500;

TEST(FolderChecks, OneLookUpPerPathAnsweredByItsResult) {
  FolderChecks checks(kDeadline);
  EXPECT_EQ(checks.Of("C:\\").state, CheckState::Unknown);
  EXPECT_TRUE(checks.Ask("C:\\", 1000));
  EXPECT_EQ(checks.Of("C:\\").state, CheckState::Pending);
  EXPECT_TRUE(checks.AnyPending());
  // A second check joins the look-up under way.
  EXPECT_FALSE(checks.Ask("C:\\", 1100));
  EXPECT_TRUE(checks.Ask("D:\\", 1100));
  checks.Answer("C:\\", true);
  EXPECT_EQ(checks.Of("C:\\").state, CheckState::Answered);
  EXPECT_TRUE(checks.Of("C:\\").exists);
  EXPECT_TRUE(checks.AnyPending());  // D:\ still
  checks.Answer("D:\\", false);
  EXPECT_FALSE(checks.AnyPending());
  EXPECT_FALSE(checks.Of("D:\\").exists);
  // Once answered, a new check makes a new look-up.
  EXPECT_TRUE(checks.Ask("C:\\", 5000));
  EXPECT_EQ(checks.Of("C:\\").deadline, 5000u + kDeadline);
}

TEST(FolderChecks, EmptyPathsAreMissingWithoutALookUp) {
  FolderChecks checks(kDeadline);
  for (const char* path : {"", "   "}) {
    EXPECT_FALSE(checks.Ask(path, 0));
    EXPECT_EQ(checks.Of(path).state, CheckState::Answered);
    EXPECT_FALSE(checks.Of(path).exists);
  }
  EXPECT_FALSE(checks.AnyPending());
}

TEST(FolderChecks, AHangingLookUpIsAnsweredCannotBeExaminedAndItsLateAnswerStillCounts) {
  FolderChecks checks(kDeadline);
  ASSERT_TRUE(checks.Ask("N:\\hang", 0));
  EXPECT_TRUE(checks.Expire(kDeadline - 1).empty());
  EXPECT_EQ(checks.Of("N:\\hang").state, CheckState::Pending);
  EXPECT_EQ(checks.Expire(kDeadline), std::vector<std::string>{"N:\\hang"});
  EXPECT_EQ(checks.Of("N:\\hang").state, CheckState::Answered);
  EXPECT_FALSE(checks.Of("N:\\hang").exists);
  EXPECT_TRUE(checks.Expire(kDeadline + 10).empty());  // once

  // While it still hangs, later checks are answered at once, without a look-up.
  EXPECT_FALSE(checks.Ask("N:\\hang", 2 * kDeadline));
  EXPECT_EQ(checks.Of("N:\\hang").state, CheckState::Answered);
  EXPECT_FALSE(checks.AnyPending());

  checks.Answer("N:\\hang", true);
  EXPECT_TRUE(checks.Of("N:\\hang").exists);
  EXPECT_FALSE(checks.Of("N:\\hang").lookupUnderWay);
  // The share is back: the next check looks again.
  EXPECT_TRUE(checks.Ask("N:\\hang", 3 * kDeadline));
}

TEST(FolderChecks, ALookUpAnsweringBeforeItsDeadlineIsNotExpired) {
  FolderChecks checks(kDeadline);
  ASSERT_TRUE(checks.Ask("C:\\x", 0));
  checks.Answer("C:\\x", true);
  EXPECT_TRUE(checks.Expire(10 * kDeadline).empty());
  EXPECT_TRUE(checks.Of("C:\\x").exists);
}
// A question answered by a fresh wait: asked again while its look-up runs,
// it waits on that look-up once more, and still makes no second one.
TEST(FolderChecks, AQuestionThatWaitsAgainJoinsItsLookUpWithADeadlineOfItsOwn) {
  FolderChecks reads(kDeadline, FolderChecks::WhenHung::WaitAgain);
  ASSERT_TRUE(reads.Ask("N:\\", 0));
  // Asked again while it waits: the whole time again, from now.
  EXPECT_FALSE(reads.Ask("N:\\", 1000));
  EXPECT_TRUE(reads.Expire(kDeadline).empty());
  EXPECT_EQ(reads.Expire(1000 + kDeadline), std::vector<std::string>{"N:\\"});
  EXPECT_FALSE(reads.Ask("N:\\", 5000));
  EXPECT_EQ(reads.Of("N:\\").state, CheckState::Pending);
  EXPECT_EQ(reads.Of("N:\\").deadline, 5000u + kDeadline);
  EXPECT_TRUE(reads.Expire(5000 + kDeadline - 1).empty());
  EXPECT_EQ(reads.Expire(5000 + kDeadline), std::vector<std::string>{"N:\\"});
  reads.Answer("N:\\", true);
  EXPECT_TRUE(reads.Ask("N:\\", 9000));
}
}  // namespace
