#pragma once

#include <string>

// The tray program's message boxes, each text written once.

void ShowCritical(const std::string& text, const std::string& title);
// A file the program needs is not in its folder.
void ShowFileMissing(const std::string& name);
// A start that failed where no message of its own is given.
void ShowNotStarted(const std::string& program);
