#pragma once

#include <optional>
#include <string>

// The signal files the companion leaves while its configuration window is
// open, each taken (read and deleted) once it is seen.

// The picture a "NewIcon" file asks for; nothing when there is no file or it
// names no picture. The file goes either way.
std::optional<int> TakeNewIcon(const std::string& file);

// Whether a "KillTimer" file was there; it goes.
bool TakeKillTimer(const std::string& file);
