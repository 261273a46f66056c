#pragma once

#include <string>

// Asks each tray program running from this file to close as its "Close
// Program" does, and waits for it to end. False when one is still running
// after the wait.
bool CloseTrayProgram(const std::string& trayProgramPath);
