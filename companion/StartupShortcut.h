#pragma once

#include <optional>
#include <string>

// The user's Startup folder as the registry holds it; nothing when it cannot
// be read or does not fit 254 characters.
std::optional<std::string> ReadStartupFolder();

// "Start" makes the tray program's shortcut in the Startup folder, "EndIt"
// deletes it. Silent whatever happens.
void HandleStartupRequest(const std::string& argumentText);
