#include "MenuOrigin.h"

void MenuOrigin::Set(From from) {
  from_ = from;
  front_ = from == MenuKey || from == Request ? GetForegroundWindow() : nullptr;
}

MenuPlace MenuOrigin::Place(const TrayIcon& icon) const {
  switch (from_) {
    case IconKeys:
    case MenuKey:
      return {icon.Place(), true};
    case Mouse:
    case Request:
      break;
  }
  return {};
}

void MenuOrigin::Dismissed(TrayIcon& icon) const {
  if (from_ == IconKeys) icon.GiveFocusBack();
  // The hidden window took the front for the menu; the user goes on where they were.
  if (front_ != nullptr && IsWindow(front_)) SetForegroundWindow(front_);
}
