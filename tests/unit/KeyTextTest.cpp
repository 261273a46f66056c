/*
 * Checks how ReadKeyText turns a written key combination into a kind, a set of modifier bits and a
 * virtual key code. Readable texts must give Key with exact values, blank texts None, and the rest
 * Unreadable, so a caller can tell a key left out from a key written wrongly. The tables run in
 * loops with non-fatal checks that print the text in quotes, so one bad row doesn't hide the next.
 */
#include "KeyText.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using keys::kAlt;
using keys::kCtrl;
using keys::kShift;
using keys::kWin;

// One readable text with its expected result. The modifiers are bits joined by |, so their order
// in the text leaves no trace, and 0 stands for a key without modifiers.
struct KeyCase {
  const char* text;
  unsigned modifiers;
  unsigned virtualKey;
};

// Letters are expected as their upper-case character, so "f" and "F" both give 'F'. Function keys
// count up from 0x70 for F1: F10 is 0x70 + 9 = 0x79 and F24 is 0x70 + 23 = 0x87.
TEST(KeyText, ModifiersInAnyOrderAndCaseThenOneKey) {
  const KeyCase cases[] = {
      {"Ctrl+Alt+F", kCtrl | kAlt, 'F'},
      {"alt+ctrl+f", kCtrl | kAlt, 'F'},
      {"CTRL+ALT+F", kCtrl | kAlt, 'F'},
      {"Win+Shift+Ctrl+Alt+Z", kCtrl | kAlt | kShift | kWin, 'Z'},
      {"Ctrl+Shift+7", kCtrl | kShift, '7'},
      {"Win+0", kWin, '0'},
      {"Alt+a", kAlt, 'A'},
      // Function keys, also alone and with Shift alone.
      {"F1", 0, 0x70},
      {"f24", 0, 0x87},
      {"Shift+F10", kShift, 0x79},
      {"Ctrl+F12", kCtrl, 0x7B},
      // Named keys, with the short forms keyboards print.
      {"Ctrl+Alt+Space", kCtrl | kAlt, 0x20},
      {"Ctrl+Alt+space", kCtrl | kAlt, 0x20},
      {"Win+Enter", kWin, 0x0D},
      {"Ctrl+Tab", kCtrl, 0x09},
      {"Alt+Backspace", kAlt, 0x08},
      {"Ctrl+Alt+Insert", kCtrl | kAlt, 0x2D},
      {"Ctrl+Alt+Ins", kCtrl | kAlt, 0x2D},
      {"Ctrl+Alt+Delete", kCtrl | kAlt, 0x2E},
      {"Ctrl+Alt+Del", kCtrl | kAlt, 0x2E},
      {"Ctrl+Home", kCtrl, 0x24},
      {"Ctrl+End", kCtrl, 0x23},
      {"Ctrl+PageUp", kCtrl, 0x21},
      {"Ctrl+PgUp", kCtrl, 0x21},
      {"Ctrl+PageDown", kCtrl, 0x22},
      {"Ctrl+pgdn", kCtrl, 0x22},
      {"Win+Left", kWin, 0x25},
      {"Win+Up", kWin, 0x26},
      {"Win+Right", kWin, 0x27},
      {"Win+Down", kWin, 0x28},
      {"Ctrl+Pause", kCtrl, 0x13},
      {"Ctrl+ScrollLock", kCtrl, 0x91},
      // Blanks around the text and around each part.
      {"  Ctrl+Alt+F  ", kCtrl | kAlt, 'F'},
      {"Ctrl + Alt + F", kCtrl | kAlt, 'F'},
      {" Ctrl +Alt+ F ", kCtrl | kAlt, 'F'},
  };
  for (const KeyCase& c : cases) {
    const KeyText key = ReadKeyText(c.text);
    EXPECT_EQ(key.kind, KeyText::Key) << '"' << c.text << '"';
    EXPECT_EQ(key.modifiers, c.modifiers) << '"' << c.text << '"';
    EXPECT_EQ(key.virtualKey, c.virtualKey) << '"' << c.text << '"';
  }
}

// Spaces count as nothing written, so they give None and not Unreadable. A tab isn't such a blank,
// as the row "Ctrl+\tF" below shows.
TEST(KeyText, NothingWrittenAsksForNoKey) {
  for (const char* text : {"", " ", "      "}) {
    EXPECT_EQ(ReadKeyText(text).kind, KeyText::None) << '"' << text << '"';
  }
}

// A modifier may appear once and must stand before the single key. Shift by itself isn't enough
// for a letter, digit or named key: "Shift+F" fails here, while "Shift+F10" is read above.
TEST(KeyText, TextThatNamesNoUsableKeyIsUnreadable) {
  const char* cases[] = {
      // Doubled parts.
      "Ctrl+Ctrl+F",
      "ctrl+Alt+CTRL+F",
      "Ctrl+Alt+F+G",
      "Ctrl+F+F",
      "Ctrl++F",
      "Ctrl+Alt++",
      // Missing parts.
      "Ctrl+",
      "Ctrl+Alt",
      "+F",
      "+",
      "Ctrl+ ",
      " + F",
      "Ctrl+Alt+ +F",
      // Unknown names and forms.
      "Control+F",
      "Ctl+F",
      "Ctrl+Alt+Esc",
      "Ctrl+Alt+Escape",
      "Ctrl+Alt+FF",
      "Ctrl+Alt+F0",
      "Ctrl+Alt+F25",
      "Ctrl+Alt+F01",
      "Ctrl+Alt+F100",
      "Ctrl+Alt+-",
      "Ctrl+Alt+é",
      "Ctrl-Alt-F",
      "Ctrl Alt F",
      "Ctrl,Alt,F",
      "Ctrl+Alt+Page Up",
      "Ctrl+A lt",
      "Ctrl+\tF",
      "Ctrl+F\t",
      // Modifiers after the key, or a key among them.
      "F+Ctrl",
      "Ctrl+F+Alt",
      // Keys other programs type or edit with, without Ctrl, Alt or Win.
      "F",
      "7",
      "Space",
      "Home",
      "Shift+F",
      "Shift+1",
      "Shift+Space",
      "Shift+Home",
  };
  for (const char* text : cases) {
    const KeyText key = ReadKeyText(text);
    EXPECT_EQ(key.kind, KeyText::Unreadable) << '"' << text << '"';
    // A failed read hands back no partial result: "Ctrl+Alt+F25" reports no modifiers, though both
    // stood in front of the bad key.
    EXPECT_EQ(key.modifiers, 0u) << '"' << text << '"';
    EXPECT_EQ(key.virtualKey, 0u) << '"' << text << '"';
  }
}

// Length by itself doesn't make a text unreadable: the padded text has 5000 + 4 + 5000 + 2 = 10006
// characters and still gives a key.
TEST(KeyText, OverlongTextIsUnreadableAndBlanksAloneStayNone) {
  EXPECT_EQ(ReadKeyText(std::string(100000, ' ')).kind, KeyText::None);
  EXPECT_EQ(ReadKeyText("Ctrl+Alt+" + std::string(100000, 'F')).kind, KeyText::Unreadable);
  EXPECT_EQ(ReadKeyText(std::string(100000, '+')).kind, KeyText::Unreadable);
  // Blanks of any length around the parts are still blanks.
  const KeyText padded =
      ReadKeyText(std::string(5000, ' ') + "Ctrl" + std::string(5000, ' ') + "+F");
  EXPECT_EQ(padded.kind, KeyText::Key);
  EXPECT_EQ(padded.modifiers, kCtrl);
}

// The length 8 counts the NUL and the G behind it. Without it the string would end at the NUL and
// hold "Ctrl+F", which is a readable key.
TEST(KeyText, ATextWithANulInsideIsUnreadable) {
  EXPECT_EQ(ReadKeyText(std::string("Ctrl+F\0G", 8)).kind, KeyText::Unreadable);
}
}  // namespace
