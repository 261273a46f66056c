/*
 * Answers the tray window's small questions from the facts passed in, and keeps no state between
 * calls. The caller acts on each answer; for a click on the default favourite it may ask
 * DecideDefault several times, as the check goes from asked for, through pending, to answered.
 */
#include "TrayRules.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "Digest.h"
#include "TextRules.h"

namespace {
constexpr unsigned kLeftButtonDown = 0x0201;
constexpr unsigned kRightButtonDown = 0x0204;
constexpr unsigned long kErrorAlreadyExists = 183;  // ERROR_ALREADY_EXISTS
}  // namespace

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
  // An answer older than the click does not count, even when exists is true: an enabled entry is
  // checked afresh.
  if (!facts.checkedForClick) {
    return facts.entryEnabled ? DefaultAction::CheckFolder : DefaultAction::PopUpMenu;
  }
  if (facts.exists) return DefaultAction::Open;
  // An entry shown disabled (its check had not answered) pops up the menu,
  // as one found missing earlier does.
  return facts.entryEnabled ? DefaultAction::ReportMissing : DefaultAction::PopUpMenu;
}

int TrayPictureFor(long long n) {
  // The range is tested before the cast, so a huge n cannot be cut down to a valid picture. 0
  // gives 101.
  return n >= 0 && n < kTrayPictures ? kFirstTrayPicture + static_cast<int>(n) : kFirstTrayPicture;
}

std::optional<int> PictureFromNewIconLine(std::string_view line) {
  const std::string text = TrimBlanks(line);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // A number at the front is enough, whatever text follows it. Infinity and NaN, which strtod
  // accepts, have no integer to round to.
  if (end == text.c_str() || !std::isfinite(value)) return std::nullopt;
  const long long n = RoundHalfEven(value);
  if (n < 0 || n >= kTrayPictures) return std::nullopt;
  return kFirstTrayPicture + static_cast<int>(n);
}

double WaitLength(double secondsOfDay, int n) {
  // With n = 5, a start at 100.3 waits 100 + 5 - 100.3 = 4.7 seconds, and one at 100.6 waits 5.4.
  return std::round(secondsOfDay) + n - secondsOfDay;
}

std::string InstanceName(std::string_view programFolder) {
  std::string folder = LowerCase(programFolder);
  // A slash and a backslash name the same folder.
  for (char& c : folder) {
    if (c == '\\') c = '/';
  }
  return "Vantrel by Kelm:" + StoredTextDigest(folder);
}

InstanceAction DecideInstance(bool created, unsigned long error) {
  // Tested before created, because Windows hands out a valid handle for a named object that
  // already exists and tells so only through this error.
  if (error == kErrorAlreadyExists) return InstanceAction::EndSilently;
  return created ? InstanceAction::Run : InstanceAction::ReportFailure;
}
