#pragma once

#include <windows.h>

#include <string>

#include "Forms.h"

// The grid of the eight favourite rows that the configuration window and
// Show Path both show: each row a fixed step below the one above, each with
// its number.

// The place in the given row (0 to 7) of a control placed so in the first.
TwipRect InRow(TwipRect first, int row);

// The row's number, "1" to "8", bold and centred, at the first row's place
// moved down to the row; the 8 stands a little right, as the windows were
// drawn.
HWND AddRowNumber(FormLayout& layout, TwipRect first, int row, int id, DWORD style);

// A label of no size, made just before a row's box: a screen reader names a
// box by the static before it, which would be the row's number alone, and
// hears its column and row ("Friendly name 1") instead. Nothing of it shows.
// Wine 8's dynamic annotation (SetHwndPropStr) answers E_NOTIMPL (measured).
HWND AddRowLabel(FormLayout& layout, TwipRect first, int row, int id, const std::string& heading);
