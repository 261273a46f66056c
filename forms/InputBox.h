#pragma once

#include <windows.h>

#include <string>

// Asks for one line of text in a small modal window of its own: the prompt,
// OK and Cancel (Enter and Escape), and a field of any length that offers
// the given text, all of it selected. The window's top-left corner is at the
// given screen point. Gives the field's text for OK, and the empty text for
// Cancel or the close box.
std::string InputBox(HWND owner, const std::string& prompt, const std::string& title,
                     const std::string& offered, POINT topLeft);
