#pragma once

#include "FolderChecks.h"

// What a press over the icon asks for, and how long the program's waits of
// whole seconds last.

// What a mouse message over the icon asks for.
enum class CallbackAction { Nothing, PopUpMenu, OpenDefault };
CallbackAction DecideCallback(unsigned mouseMessage);

// What a left click does with the default favourite. Its folder's check is
// run away from the window: while it is pending the click waits (at most
// until the check's deadline) and is decided again with the answer.
enum class DefaultAction { PopUpMenu, CheckFolder, Wait, Open, ReportMissing };
struct DefaultFacts {
  bool entryEnabled = false;               // the entry as the click found it
  CheckState check = CheckState::Unknown;  // the default folder's check now
  bool exists = false;                     // its answer, once answered
  // The check was pending when the click came, or was asked for the click.
  bool checkedForClick = false;
};
DefaultAction DecideDefault(const DefaultFacts& facts);

// How long a wait of n seconds lasts when it starts at the given second of
// the day: until the clock passes the start rounded to the whole second,
// plus n. Between n - 0.5 and n + 0.5 seconds, wherever midnight falls.
double WaitLength(double secondsOfDay, int n);
