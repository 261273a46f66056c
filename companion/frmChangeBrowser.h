#pragma once

#include <windows.h>

// The browser chooser. Over the configuration window it runs modally; with
// no owner it is the program's only window. Returns when it has closed.
void ChangeBrowserWindow(HWND owner);
