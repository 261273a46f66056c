#pragma once

#include <windows.h>

#include <string>

// Small helpers for the standard controls, so windows say what they do
// instead of which message they send.

std::string WindowText(HWND control);
void SetText(HWND control, const std::string& text);

bool IsChecked(HWND button);
void SetChecked(HWND button, bool checked);

void SetEnabled(HWND control, bool enabled);

// The control draws its text in the font from now on (and at once).
void SetFont(HWND control, HFONT font);

// An edit box's selection, in characters; to -1 selects to the end.
void SelectText(HWND box, int from, int to);
// Puts the caret after the last character and scrolls it into view.
void CaretToEnd(HWND box);
// At most that many characters may be typed; 0 leaves only the control's own limit.
void SetTextLimit(HWND box, int characters);

// Shows the text when the pointer rests on the control. The tooltip window
// is made at the first call for an owner and given back, for the next ones.
HWND AddTooltip(HWND owner, HWND control, const std::string& text, HWND tooltips = nullptr);
