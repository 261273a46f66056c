#include "IconEvents.h"

#include "TextRules.h"

namespace {
constexpr unsigned kLeftButtonDown = 0x0201;
constexpr unsigned kLeftButtonUp = 0x0202;
constexpr unsigned kRightButtonDown = 0x0204;
constexpr unsigned kRightButtonUp = 0x0205;
}  // namespace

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
