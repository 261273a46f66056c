#pragma once

#include <windows.h>

// The tray icon chooser, modal over the configuration window. A pick is
// stored at once; true when a picture other than the one in force was stored.
bool ChooseIconWindow(HWND owner);
