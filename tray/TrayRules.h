#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "FolderChecks.h"
#include "SettingsNames.h"

// Small decisions of the tray window, kept apart from the window.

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

using settings::kFirstTrayPicture;
using settings::kTrayPictures;

// The picture for a "TrayIcon" value n: 101 + n, or 101 when there is none.
int TrayPictureFor(long long n);

// The picture a "NewIcon" line asks for; nothing when the line holds no
// number or names no picture, so the current icon stays.
std::optional<int> PictureFromNewIconLine(std::string_view line);

// How long a wait of n seconds lasts when it starts at the given second of
// the day: until the clock passes the start rounded to the whole second,
// plus n. Between n - 0.5 and n + 0.5 seconds, wherever midnight falls.
double WaitLength(double secondsOfDay, int n);

// The name of the object that marks a running copy for this program folder:
// the same length for any folder, as object names may not exceed MAX_PATH
// characters. Folder names ignore case.
std::string InstanceName(std::string_view programFolder);

// What the start does with the result of creating the instance object.
enum class InstanceAction { Run, EndSilently, ReportFailure };
InstanceAction DecideInstance(bool created, unsigned long error);
