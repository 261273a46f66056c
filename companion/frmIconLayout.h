#pragma once

#include <array>

#include "SettingsNames.h"

// The icon chooser's class, and where it shows its pictures in client twips.
// The benchmark finds the window and presses the pictures by these.
namespace icon_layout {
inline constexpr char kWindowClass[] = "frmIcon";
inline constexpr int kIcons = settings::kTrayPictures;
inline constexpr std::array<int, kIcons> kImageLeft{195, 825, 1455, 2100};
inline constexpr int kImageTop = 600;
inline constexpr int kImageSize = 480;
}  // namespace icon_layout
