#include "ClickRules.h"

#include <gtest/gtest.h>

namespace {
struct CallbackCase {
  unsigned message;
  CallbackAction action;
};

TEST(ClickRules, OnlyButtonPressesAct) {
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

TEST(ClickRules, ALeftClickWaitsForTheDefaultsCheckAndOpensOnlyAnExistingFolder) {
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

TEST(ClickRules, AWaitLastsAboutNSecondsWhereverItStarts) {
  const double starts[] = {0.0, 0.49, 0.5, 0.51, 43200.25, 86399.4, 86399.6, 86399.999};
  for (double start : starts) {
    const double length = WaitLength(start, 1);
    EXPECT_GE(length, 0.5) << start;
    EXPECT_LE(length, 1.5) << start;
  }
  EXPECT_DOUBLE_EQ(WaitLength(10.25, 1), 0.75);
  EXPECT_DOUBLE_EQ(WaitLength(10.75, 1), 1.25);
}
}  // namespace
