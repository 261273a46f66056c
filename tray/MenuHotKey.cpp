#include "MenuHotKey.h"

#include "Forms.h"
#include "KeyText.h"
#include "TextRules.h"

namespace {
constexpr int kHotKeyId = 1;

void SayUnusable(const std::string& value, const char* why) {
  ShowMessage(nullptr,
              "\"" + QuotedValue(value) + "\" cannot be used as the menu key: " + why +
                  "\r\nThe program runs on without a menu key.",
              "Vantrel by Kelm", MB_OK | MB_ICONEXCLAMATION);
}
}  // namespace

void MenuHotKey::Use(HWND window, const std::string& value) {
  const std::string trimmed = TrimBlanks(value);
  const bool same = window == window_ && trimmed == value_;
  if (same && held_) return;
  Release();
  window_ = window;
  value_ = trimmed;
  const KeyText key = ReadKeyText(value);
  switch (key.kind) {
    case KeyText::None:
      break;
    case KeyText::Unreadable:
      if (!same) SayUnusable(trimmed, "it does not name a key.");
      break;
    case KeyText::Key:
      // Held down, the key would pop up one menu after another.
      held_ = RegisterHotKey(window, kHotKeyId, key.modifiers | MOD_NOREPEAT, key.virtualKey);
      if (!held_ && !same) SayUnusable(trimmed, "another program holds it.");
      break;
  }
}

void MenuHotKey::Release() {
  if (held_) UnregisterHotKey(window_, kHotKeyId);
  held_ = false;
}
