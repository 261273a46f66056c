/*
 * Checks how an icon number becomes a picture number, 101 plus the icon, for the stored setting
 * and for a line of text.
 */
#include "IconPictures.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {
TEST(IconPictures, PicturesForTheIconSetting) {
  // A setting outside 0 to 3 falls back to picture 101.
  const std::pair<long long, int> cases[] = {{0, 101}, {1, 102}, {2, 103}, {3, 104},
                                             {4, 101}, {5, 101}, {-1, 101}};
  for (const auto& [n, picture] : cases) EXPECT_EQ(TrayPictureFor(n), picture) << n;
}

TEST(IconPictures, NewIconLinesWithoutAPictureKeepTheIcon) {
  // Here a number outside 0 to 3 gives no picture instead. Halves round to the even number: 1.5
  // and 2.5 both become 2, hence 103.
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
}  // namespace
