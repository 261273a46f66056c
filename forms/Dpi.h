#pragma once

#include <windows.h>

// The display scale a window is laid out for. Per-monitor functions are
// looked up at run time: systems before them get the system DPI.

// Pixels per logical inch of the system (the primary monitor at sign-in).
int ScreenDpi();

// The DPI of the monitor a window is on, or the system DPI where the system
// cannot tell.
int WindowDpi(HWND window);

// A system metric (SM_CXSMICON, ...) as it is at the given DPI.
int MetricForDpi(int index, int dpi);

// Outer window size in pixels for a client size at the given DPI.
SIZE OuterSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);
