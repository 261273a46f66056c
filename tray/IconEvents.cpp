#include "IconEvents.h"

#include "TextRules.h"

std::optional<IconEvent> ReadIconEvent(unsigned event, unsigned previousEvent) {
  switch (event) {
    case kIconKeySelect:
      return IconEvent{kLeftButtonDown, true};
    case kIconSelect:
      // Also sent for Enter on an icon the mouse selected.
      if (previousEvent == kLeftButtonUp) return std::nullopt;
      return IconEvent{kLeftButtonDown, true};
    case kIconContextMenu:
      if (previousEvent == kRightButtonUp) return std::nullopt;
      return IconEvent{kRightButtonDown, true};
    default:
      return IconEvent{event, false};
  }
}

bool AsksForMenu(std::string_view argumentText) {
  return LowerCase(TrimBlanks(argumentText)) == "/menu";
}
