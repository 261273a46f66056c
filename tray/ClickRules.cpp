#include "ClickRules.h"

#include <cmath>

#include "IconEvents.h"

CallbackAction DecideCallback(unsigned mouseMessage) {
  switch (mouseMessage) {
    case kRightButtonDown:
      return CallbackAction::PopUpMenu;
    case kLeftButtonDown:
      return CallbackAction::OpenDefault;
    default:
      return CallbackAction::Nothing;
  }
}

DefaultAction DecideDefault(const DefaultFacts& facts) {
  if (facts.check == CheckState::Pending) return DefaultAction::Wait;
  if (!facts.checkedForClick) {
    return facts.entryEnabled ? DefaultAction::CheckFolder : DefaultAction::PopUpMenu;
  }
  if (facts.exists) return DefaultAction::Open;
  // An entry shown disabled (its check had not answered) pops up the menu,
  // as one found missing earlier does.
  return facts.entryEnabled ? DefaultAction::ReportMissing : DefaultAction::PopUpMenu;
}

double WaitLength(double secondsOfDay, int n) {
  return std::round(secondsOfDay) + n - secondsOfDay;
}
