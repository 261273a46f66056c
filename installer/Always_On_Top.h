#pragma once

#include <windows.h>

// Keeps the window above all others that are not topmost, or stops doing so.
void SetTopMost(HWND window, bool topMost);
