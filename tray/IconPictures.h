#pragma once

#include <optional>
#include <string_view>

#include "SettingsNames.h"

// The icon's picture: from the settings at start, and as the configuration
// window asks for another.

using settings::kFirstTrayPicture;
using settings::kTrayPictures;

// The picture for a "TrayIcon" value n: 101 + n, or 101 when there is none.
int TrayPictureFor(long long n);

// The picture a "NewIcon" line asks for; nothing when the line holds no
// number or names no picture, so the current icon stays.
std::optional<int> PictureFromNewIconLine(std::string_view line);
