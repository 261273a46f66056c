// "MenuKey": the whole input is the value as the settings file gives it.
#include <cstdint>
#include <string>

#include "KeyText.h"
#include "Require.h"

namespace {
// Reads the whole input as a key text and checks the result in two ways: the same text in another
// case or with more blanks must read the same, and a key must agree with the characters it came
// from. A result that is no key must hold no codes and ends the run early, so the later checks can
// count on a real key.
std::string WithCase(std::string text, bool upper) {
  for (char& c : text) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Another blank before and after every part.
std::string Padded(const std::string& text) {
  std::string padded = " ";
  // Blanks go round each "+" and at both ends, never inside a part: "Ctrl+F5" becomes " Ctrl + F5
  // ".
  for (const char c : text) padded += c == '+' ? std::string(" + ") : std::string(1, c);
  return padded + " ";
}

bool Same(const KeyText& a, const KeyText& b) {
  return a.kind == b.kind && a.modifiers == b.modifiers && a.virtualKey == b.virtualKey;
}

bool IsLetterOrDigit(unsigned key) {
  return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const KeyText key = ReadKeyText(text);

  Require(Same(key, ReadKeyText(WithCase(text, true))), "upper case reads the same");
  Require(Same(key, ReadKeyText(WithCase(text, false))), "lower case reads the same");
  Require(Same(key, ReadKeyText(Padded(text))), "blanks around the parts read the same");
  Require(key.kind == KeyText::None ? text.find_first_not_of(' ') == std::string::npos
                                    : text.find_first_not_of(' ') != std::string::npos,
          "only blanks ask for no key");

  if (key.kind != KeyText::Key) {
    Require(key.modifiers == 0 && key.virtualKey == 0, "no key holds no key code");
    return 0;
  }
  Require((key.modifiers & ~0xFu) == 0, "only Alt, Ctrl, Shift and Win");
  unsigned plus = 0;
  for (const char c : text) plus += c == '+';
  unsigned modifiers = 0;
  // m & (m - 1) clears the lowest set bit, so the loop runs once for each modifier: 6 goes to 4,
  // then to 0, and counts 2.
  for (unsigned m = key.modifiers; m != 0; m &= m - 1) ++modifiers;
  Require(plus == modifiers, "one + after each modifier, and none else");
  const bool functionKey = key.virtualKey >= 0x70 && key.virtualKey <= 0x87;
  // Of the four bits allowed above, 0xB leaves out 0x4, which is Shift. Shift alone is therefore
  // enough for F5 but not for a letter.
  Require(functionKey || (key.modifiers & 0xBu) != 0, "only F1 to F24 go without Ctrl, Alt or Win");
  if (IsLetterOrDigit(key.virtualKey)) {
    // Only trailing blanks are passed over. A position is always found, since a text of blanks
    // alone has been ruled out above. Key codes of letters are the upper-case characters, so
    // "ctrl+k " ends in "k" and is compared as "K", 0x4B.
    const std::size_t last = text.find_last_not_of(' ');
    Require(static_cast<unsigned>(WithCase(text.substr(last, 1), true)[0]) == key.virtualKey,
            "a letter or digit is the last character written");
  }
  return 0;
}
