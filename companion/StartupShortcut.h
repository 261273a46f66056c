#pragma once

#include <string>

// "Start" makes the tray program's shortcut in the Startup folder, "EndIt"
// deletes it. Silent whatever happens.
void HandleStartupRequest(const std::string& argumentText);
