#include "IconEvents.h"

#include <gtest/gtest.h>

namespace {
constexpr unsigned kMove = 0x0200, kLeftDown = 0x0201, kLeftUp = 0x0202, kLeftDouble = 0x0203,
                   kRightDown = 0x0204, kRightUp = 0x0205, kMiddleDown = 0x0207;

struct EventCase {
  unsigned event;
  unsigned previous;
  std::optional<IconEvent> read;
};

TEST(IconEvents, KeysActAsButtonPressesAndTheShellsEchoesOfTheMouseDoNothing) {
  const EventCase cases[] = {
      // Mouse messages reach the dispatch as they are, whatever came before.
      {kMove, 0, IconEvent{kMove, false}},
      {kLeftDown, kMove, IconEvent{kLeftDown, false}},
      {kLeftUp, kLeftDown, IconEvent{kLeftUp, false}},
      {kLeftDouble, kLeftUp, IconEvent{kLeftDouble, false}},
      {kRightDown, kMove, IconEvent{kRightDown, false}},
      {kRightUp, kRightDown, IconEvent{kRightUp, false}},
      {kMiddleDown, kIconSelect, IconEvent{kMiddleDown, false}},
      // Enter or Space on the focused icon: a left click's outcome.
      {kIconKeySelect, 0, IconEvent{kLeftDown, true}},
      {kIconKeySelect, kLeftUp, IconEvent{kLeftDown, true}},
      {kIconSelect, kMove, IconEvent{kLeftDown, true}},
      {kIconSelect, kIconKeySelect, IconEvent{kLeftDown, true}},
      // The Applications key or Shift+F10: the menu.
      {kIconContextMenu, 0, IconEvent{kRightDown, true}},
      {kIconContextMenu, kMove, IconEvent{kRightDown, true}},
      {kIconContextMenu, kLeftUp, IconEvent{kRightDown, true}},
      // What the shell sends after a button's release: the press has acted.
      {kIconSelect, kLeftUp, std::nullopt},
      {kIconContextMenu, kRightUp, std::nullopt},
      // Other notifications (a balloon's, say) do nothing in the dispatch.
      {0x0402, 0, IconEvent{0x0402, false}},
  };
  for (const EventCase& c : cases) {
    const std::optional<IconEvent> read = ReadIconEvent(c.event, c.previous);
    ASSERT_EQ(read.has_value(), c.read.has_value()) << c.event << " after " << c.previous;
    if (!read) continue;
    EXPECT_EQ(read->mouseMessage, c.read->mouseMessage) << c.event << " after " << c.previous;
    EXPECT_EQ(read->fromKeyboard, c.read->fromKeyboard) << c.event << " after " << c.previous;
  }
}

TEST(IconEvents, OnlyMenuAsksForTheMenu) {
  for (const char* text : {"/Menu", "/menu", "/MENU", "  /Menu ", "/mEnU"}) {
    EXPECT_TRUE(AsksForMenu(text)) << '"' << text << '"';
  }
  for (const char* text : {"", "Menu", "/Menus", "/Menu x", "-Menu", "/ Menu", "\"/Menu\"",
                           "/Configuration", "/Men"}) {
    EXPECT_FALSE(AsksForMenu(text)) << '"' << text << '"';
  }
}
}  // namespace
