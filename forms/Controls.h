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
