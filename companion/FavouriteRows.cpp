#include "FavouriteRows.h"

#include <string>

#include "SettingsNames.h"

namespace {
constexpr int kRowStep = 510;
constexpr int kLastNumberShift = 15;
}  // namespace

TwipRect InRow(TwipRect first, int row) {
  // Row 3 lies 3 * 510 = 1530 twips lower; the caller's rectangle is a copy and stays unchanged.
  first.top += kRowStep * row;
  return first;
}

HWND AddRowNumber(FormLayout& layout, TwipRect first, int row, int id, DWORD style) {
  TwipRect place = InRow(first, row);
  if (row == settings::kFavourites - 1) place.left += kLastNumberShift;
  const std::string number = std::to_string(row + 1);
  return layout.Add("STATIC", number.c_str(), SS_CENTER | style, place, id, FontRole::Bold);
}

HWND AddRowLabel(FormLayout& layout, TwipRect first, int row, int id, const std::string& heading) {
  TwipRect place = InRow(first, row);
  place.width = 0;
  place.height = 0;
  const std::string name = heading + " " + settings::FavouriteKey(row);
  return layout.Add("STATIC", name.c_str(), SS_LEFT | SS_NOPREFIX, place, id, FontRole::None);
}
