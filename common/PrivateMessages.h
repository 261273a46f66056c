#pragma once

// The private message numbers of the programs' windows, chosen in one place
// so that no two of one window meet (WM_APP is 0x8000).

// The background service's answers, to the window that asked (each program
// has one such window).
inline constexpr unsigned kServiceAnswerMessage = 0x8000 + 1;
// What the tray's hidden window hears from its notification-area icon, the
// mouse message in lParam; other programs send it too, so it stays this number.
inline constexpr unsigned kTrayCallbackMessage = 0x8000 + 2;

// The tray's open menu shows a context menu asked inside its loop.
inline constexpr unsigned kContextMenuMessage = 0x8000 + 3;
// The verb chosen in a context menu, carried out once every menu has closed.
inline constexpr unsigned kShellVerbMessage = 0x8000 + 4;
