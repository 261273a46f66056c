/*
 * Reads a hot key written as text into modifier bits and a virtual-key code. ReadKeyText walks
 * from one "+" to the next: each part before a "+" must be a modifier from kModifiers, and the
 * part after the last one goes to FinalKey, which tries a single character, then a function key,
 * then the named keys. Whatever fits nowhere makes the whole text unreadable; no part of it is
 * kept.
 */
#include "KeyText.h"

#include <array>
#include <cstddef>
#include <optional>

namespace {
struct Name {
  const char* text;
  unsigned code;
};

constexpr std::array<Name, 4> kModifiers{{
    {"Ctrl", keys::kCtrl},
    {"Alt", keys::kAlt},
    {"Shift", keys::kShift},
    {"Win", keys::kWin},
}};

constexpr unsigned kF1 = 0x70;
constexpr int kFunctionKeys = 24;

// The keys named by a word, as README lists them; the short forms are the
// ones printed on keyboards.
constexpr std::array<Name, 20> kNamedKeys{{
    {"Space", 0x20},    {"Enter", 0x0D}, {"Tab", 0x09},    {"Backspace", 0x08},
    {"Insert", 0x2D},   {"Ins", 0x2D},   {"Delete", 0x2E}, {"Del", 0x2E},
    {"Home", 0x24},     {"End", 0x23},   {"PageUp", 0x21}, {"PgUp", 0x21},
    {"PageDown", 0x22}, {"PgDn", 0x22},  {"Left", 0x25},   {"Right", 0x27},
    {"Up", 0x26},       {"Down", 0x28},  {"Pause", 0x13},  {"ScrollLock", 0x91},
}};

// Only ASCII letters change, so the comparison does not depend on the locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

// Strips spaces only, not tabs. For " Alt " the first letter is at 1 and the last at 3, which
// gives a length of 3.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

template <std::size_t N>
std::optional<unsigned> Find(const std::array<Name, N>& names, std::string_view word) {
  for (const Name& name : names) {
    if (SameName(word, name.text)) return name.code;
  }
  return std::nullopt;
}

// F1 to F24, without leading zeros.
std::optional<unsigned> FunctionKey(std::string_view word) {
  if (word.size() < 2 || word.size() > 3 || Upper(word[0]) != 'F') return std::nullopt;
  // Refuses F0 and F01; with at most two digits left, n cannot exceed 99.
  if (word[1] < '1' || word[1] > '9') return std::nullopt;
  int n = 0;
  for (const char c : word.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n > kFunctionKeys) return std::nullopt;
  // F5 gives 0x70 + 4 = 0x74, and F24 gives 0x87.
  return kF1 + static_cast<unsigned>(n - 1);
}

struct Final {
  unsigned code;
  bool mayStandAlone;
};

std::optional<Final> FinalKey(std::string_view word) {
  if (word.size() == 1) {
    const char c = Upper(word[0]);
    // Virtual-key codes of letters and digits equal their upper-case ASCII codes, so the character
    // serves as the code.
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return Final{unsigned(c), false};
    return std::nullopt;
  }
  if (const auto f = FunctionKey(word)) return Final{*f, true};
  if (const auto named = Find(kNamedKeys, word)) return Final{*named, false};
  return std::nullopt;
}
}  // namespace

KeyText ReadKeyText(std::string_view text) {
  constexpr KeyText kUnreadable{KeyText::Unreadable, 0, 0};
  if (Trimmed(text).empty()) return {};
  unsigned modifiers = 0;
  for (;;) {
    const std::size_t plus = text.find('+');
    const std::string_view part = Trimmed(text.substr(0, plus));
    if (plus == std::string_view::npos) {
      const std::optional<Final> key = FinalKey(part);
      if (!key) return kUnreadable;
      // Shift does not count here: "Shift+A" is unreadable, while "Shift+F5" passes because a
      // function key may stand alone.
      const bool taken = (modifiers & (keys::kCtrl | keys::kAlt | keys::kWin)) != 0;
      if (!taken && !key->mayStandAlone) return kUnreadable;
      return {KeyText::Key, modifiers, key->code};
    }
    const std::optional<unsigned> modifier = Find(kModifiers, part);
    // Also ends "Ctrl++": after "Ctrl" the next part is empty and names no modifier. A repeated
    // modifier, as in "Alt+Alt+F", is refused by its bit.
    if (!modifier || (modifiers & *modifier) != 0) return kUnreadable;
    modifiers |= *modifier;
    text.remove_prefix(plus + 1);
  }
}
