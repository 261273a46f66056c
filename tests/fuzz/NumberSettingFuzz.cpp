// A settings value read as a number, rounded half to even, and taken as the
// left-click favourite: the whole input is the value as read from the file.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "Require.h"
#include "SettingsNames.h"
#include "TextRules.h"

namespace {

void CheckRounding(double value) {
  const long long rounded = RoundHalfEven(value);
  if (!std::isfinite(value)) {
    Require(rounded == 0, "a value that is no number rounds to 0");
    return;
  }
  // Up to 9e18 every whole double is a long long; beyond, callers get 0.
  if (std::fabs(value) >= 9.0e18) return;
  const double whole = static_cast<double>(rounded);
  const double distance = std::fabs(whole - value);
  Require(distance <= 0.5, "rounding moves a value by at most a half");
  if (distance == 0.5) Require(rounded % 2 == 0, "a half goes to the even neighbour");
}

void CheckFavourite(const std::string& value) {
  const auto index = StoredFavouriteIndex(value);
  const long long rounded = RoundHalfEven(ReadAsNumber(value));
  if (rounded >= 1 && rounded <= settings::kFavourites) {
    Require(index.has_value() && *index == rounded - 1,
            "a value rounding to 1..8 names favourite index 0..7");
  } else {
    Require(!index.has_value(), "a value rounding outside 1..8 names no favourite");
  }
}

std::string WithBlanks(const std::string& text, FuzzedDataProvider& choices) {
  std::string spaced = text;
  const int blanks = choices.ConsumeIntegralInRange(0, 6);
  for (int i = 0; i < blanks; ++i) {
    spaced.insert(choices.ConsumeIntegralInRange<std::size_t>(0, spaced.size()), 1, ' ');
  }
  return spaced;
}

std::string WithoutBlanks(const std::string& text) {
  std::string compact;
  for (char c : text) {
    if (c != ' ') compact += c;
  }
  return compact;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), size);
  FuzzedDataProvider choices(data, size);

  const double number = ReadAsNumber(value);
  Require(std::isfinite(number), "a value reads as a finite number");
  CheckFavourite(value);
  CheckRounding(number);
  if (size >= sizeof(double)) {
    double raw;  // any bit pattern: infinities, NaNs, huge and tiny values
    std::memcpy(&raw, data, sizeof raw);
    CheckRounding(raw);
  }

  // Blanks anywhere, added or removed, change nothing.
  const std::string spaced = WithBlanks(value, choices);
  Require(ReadAsNumber(spaced) == number, "added blanks leave the number");
  Require(ReadAsNumber(WithoutBlanks(value)) == number, "removed blanks leave the number");
  Require(StoredFavouriteIndex(spaced) == StoredFavouriteIndex(value),
          "added blanks leave the favourite");

  // A whole number written out, then a character that cannot continue it,
  // reads as that number whatever follows; a half more rounds to even.
  const int whole = choices.ConsumeIntegralInRange(-100000, 100000);
  const char stop = choices.PickValueInArray({'x', ';', '/', '#', '=', '<', 'a', ','});
  const std::string tail = choices.ConsumeRemainingBytesAsString();
  const std::string written = WithBlanks(std::to_string(whole), choices);
  Require(ReadAsNumber(written + stop + tail) == whole, "the number at the start is taken");
  const std::string half = std::to_string(whole) + ".5";
  const int away = whole < 0 ? -1 : 1;  // "-3.5" is -3 - 0.5
  Require(ReadAsNumber(half) == whole + away * 0.5, "a decimal fraction is read");
  const long long even = whole % 2 == 0 ? whole : whole + away;
  Require(RoundHalfEven(ReadAsNumber(half)) == even, "n.5 rounds to the even neighbour");
  CheckFavourite(half);
  return 0;
}
