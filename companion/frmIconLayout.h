#pragma once

#include <array>

#include "SettingsNames.h"

// Where the icon chooser shows its pictures, in client twips. The benchmark
// presses them by these numbers.
namespace icon_layout {
inline constexpr int kIcons = settings::kTrayPictures;
inline constexpr std::array<int, kIcons> kImageLeft{195, 825, 1455, 2100};
inline constexpr int kImageTop = 600;
inline constexpr int kImageSize = 480;
}  // namespace icon_layout
