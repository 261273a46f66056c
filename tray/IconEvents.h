#pragma once

#include <optional>
#include <string_view>

// The ways to the menu and to a left click's outcome beyond the mouse: the
// icon's keyboard events and the "/Menu" command line.

// The icon's mouse messages the rules tell apart (WM_LBUTTONDOWN and the rest).
inline constexpr unsigned kLeftButtonDown = 0x0201;
inline constexpr unsigned kLeftButtonUp = 0x0202;
inline constexpr unsigned kRightButtonDown = 0x0204;
inline constexpr unsigned kRightButtonUp = 0x0205;

// What the shell sends besides the mouse messages once the icon asks for its
// version 3 events (NIN_SELECT, NIN_KEYSELECT, WM_CONTEXTMENU).
inline constexpr unsigned kIconSelect = 0x0400;
inline constexpr unsigned kIconKeySelect = 0x0401;
inline constexpr unsigned kIconContextMenu = 0x007B;

// An event of the icon in the mouse messages the dispatch knows: Enter and
// Space as a left button press, the Applications key and Shift+F10 as a right
// one, to pop up the menu at the icon.
struct IconEvent {
  unsigned mouseMessage = 0;
  bool fromKeyboard = false;
};

// Nothing for what the shell adds after a mouse button's release (a select
// after the left, a context menu after the right): the press has acted. Mouse
// messages and anything else pass unchanged.
std::optional<IconEvent> ReadIconEvent(unsigned event, unsigned previousEvent);

// The command line asks for the menu: "/Menu" in any case, blanks around.
bool AsksForMenu(std::string_view argumentText);
