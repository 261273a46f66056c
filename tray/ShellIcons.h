#pragma once

#include <vector>

#include "BackgroundService.h"

// The shell's small icons for what the menu's entries name, one by ask (an
// index of -1 and no icon where the shell gives none). Run by the background
// service, away from the window: a file's own icon may wait on its drive.
// Each distinct icon is made once a call.
std::vector<FoundIcon> FindShellIcons(const std::vector<IconAsk>& asks);
