#pragma once

#include <string_view>

// A key and its modifiers as the user writes them ("Ctrl+Alt+F"): the
// modifiers Ctrl, Alt, Shift and Win in any order and case, each once,
// joined by "+", then one key: a letter, a digit, F1 to F24 or a named key.
// Blanks around the text and around each part are ignored.
//
// A key that every program types or edits with (a letter, a digit, Space,
// Home, ...) needs Ctrl, Alt or Win: alone or with Shift only it would be
// taken from every other program. Only F1 to F24 may stand alone.

// The modifier bits and key codes are the system's own (MOD_ALT, VK_F1, ...).
namespace keys {
inline constexpr unsigned kAlt = 0x0001;
inline constexpr unsigned kCtrl = 0x0002;
inline constexpr unsigned kShift = 0x0004;
inline constexpr unsigned kWin = 0x0008;
}  // namespace keys

struct KeyText {
  enum Kind {
    None,        // empty or blanks only: no key is wanted
    Key,         // modifiers and virtualKey hold the key
    Unreadable,  // the text names no key that may be used
  };
  Kind kind = None;
  unsigned modifiers = 0;
  unsigned virtualKey = 0;
};

KeyText ReadKeyText(std::string_view text);
