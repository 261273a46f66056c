#pragma once

#include <optional>
#include <string>
#include <variant>

#include "Launcher.h"
#include "ProgramCommand.h"

// What happens to the tray program, typed where it arrives, and what the
// program does about it. No platform calls: the window turns its messages
// into events and carries out the effects.

// The program's own timers; the window's timer ids.
enum class TrayTimer : unsigned {
  Configuration = 1,  // looks at the configuration window's signal files
  ShowMenu,           // the menu pops up once the window is in front
  EndMe,              // Close Program, after the Startup shortcut's request
  StartRequest,       // the "Start" request, once the icon is on screen
  SettingsWritten,    // a first start, while the companion writes the settings
  Reload,             // "Amended" found: the companion's writes are done
};

// A menu's entry chosen, or nothing (command 0): a subfolder's "Open" or
// "More ..." names its folder, a file's entry its file.
struct MenuChoice {
  unsigned command = 0;
  std::optional<std::string> subfolder;
  std::optional<std::string> file;
  // A verb of the shell's context menu on an entry, kept by the window.
  bool shellVerb = false;
};

namespace event {
// The start, once the window is there; firstStart when no settings file was.
struct Started {
  bool firstStart = false;
};
// What the icon sent: a mouse message, or a version 3 keyboard event.
struct Icon {
  unsigned message = 0;
};
struct MenuKey {};
// "Vantrel.exe /Menu", from another copy or this one's start.
struct MenuRequest {};
// The uninstaller asks it, as the menu's "Close Program" does.
struct CloseProgram {};
// WM_CLOSE, the session's end.
struct End {};
struct Timer {
  TrayTimer timer;
};
// The configuration window's signal files, taken as the timer looked.
struct Signals {
  std::optional<int> newIcon;
  bool killTimer = false;
};
struct MenuClosed {
  MenuChoice choice;
};
// The background service's answer for a folder, before AnswersGiven.
struct FolderChecked {
  std::string path;
  bool exists = false;
};
// The background service has given answers: what waited for them may act.
struct AnswersGiven {};
}  // namespace event

using TrayEvent = std::variant<event::Started, event::Icon, event::MenuKey, event::MenuRequest,
                               event::CloseProgram, event::End, event::Timer, event::Signals,
                               event::MenuClosed, event::FolderChecked, event::AnswersGiven>;

namespace effect {
struct ArmTimer {
  TrayTimer timer;
  unsigned ms = 0;
};
struct StopTimer {
  TrayTimer timer;
};
// A file of the program folder goes (a signal file, a stale Browser.txt).
struct DeleteFile {
  std::string name;
};
struct StartProgram {
  ProgramCommand command;
  bool minimized = false;
  // The program is the companion: its absence is said ("... is missing").
  bool companion = false;
  // Without it the program cannot go on: it ends.
  bool needed = false;
};
struct WriteSetting {
  std::string section;
  std::string key;
  std::string value;
};
struct AddIcon {
  int picture = 0;
};
struct ShowPicture {
  int picture = 0;
};
struct UseMenuKey {
  std::string value;
};
// The window in front is remembered, to be given the front back.
struct NoteFront {};
struct GiveFrontBack {};
// The notification area takes the keyboard's focus again.
struct GiveIconFocusBack {};
// The hidden window is brought in front, so the menu closes on a click elsewhere.
struct TakeFront {};
// The menu of Menu(): beside the icon (else at the pointer), opened from
// the keyboard with its first entry selected.
struct PopUpMenu {
  bool atIcon = false;
  bool firstSelected = false;
};
struct CloseMenu {};
struct OpenFolder {
  enum What { Favourite, Drive, Subfolder } what = Favourite;
  std::string path;
  bool exists = false;
  LauncherPrefix prefix;
};
// A file as Explorer opens it: its default verb, in its own folder.
struct OpenFile {
  std::string path;
  bool exists = false;
};
struct OpenSystemFolder {
  std::string name;
};
struct OpenMyComputer {};
// The verb chosen in the shell's context menu, once every menu has closed.
struct CarryOutShellVerb {};
// The temporary folders, the signal files and the icon go; the window ends.
struct End {};
}  // namespace effect

using TrayEffect =
    std::variant<effect::ArmTimer, effect::StopTimer, effect::DeleteFile, effect::StartProgram,
                 effect::WriteSetting, effect::AddIcon, effect::ShowPicture, effect::UseMenuKey,
                 effect::NoteFront, effect::GiveFrontBack, effect::GiveIconFocusBack,
                 effect::TakeFront, effect::PopUpMenu, effect::CloseMenu, effect::OpenFolder,
                 effect::OpenFile, effect::OpenSystemFolder, effect::OpenMyComputer,
                 effect::CarryOutShellVerb, effect::End>;
