#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "SettingsNames.h"

// What the configuration window and the show-path window decide, kept apart
// from the windows.

using RowTexts = std::array<std::string, settings::kFavourites>;

// The most a friendly name holds, typed or read.
inline constexpr std::size_t kNameLimit = 20;

// The stored "LeftClick" "Default" as the window takes it at loading: the
// row it selects, and whether the stored value must be rewritten as "1".
struct DefaultAtLoading {
  int row = 0;
  bool rewrite = false;
};
DefaultAtLoading DefaultRowAtLoading(std::string_view stored);

// A stored name as its box shows it: trimmed of blanks, then cut to the limit.
std::string NameForBox(std::string_view stored);

// Where the pointer is, as far as the help panel cares.
enum class HelpPlace {
  Unlisted,  // leaves the panel as it is
  Background,
  FriendlyName,
  Default,
  SetPath,
  Folders,
  ChangeIcon,
  ChangeBrowser,
  Refresh,
  ShowPath,
  Done,
};

struct HelpTopic {
  const char* title;
  const char* text;
};

// The panel's title and text for a place; null for an unlisted one.
const HelpTopic* HelpFor(HelpPlace place);

// The Set Path confirmation: name, two line breaks, folder.
std::string SetPathQuestion(std::string_view name, std::string_view folder);

// The removal confirmation of the show-path window.
std::string RemovePathQuestion(std::string_view path);

// Whether the show-path window offers a row's path for removal: a row with a
// folder that is not the left-click default.
bool RowCanBeRemoved(std::string_view path, bool isDefault);

// One step of Done: a signal file created, or one key written.
struct DoneStep {
  enum Kind { Signal, Setting } kind;
  std::string name;  // the signal file's name, or the section
  std::string key;
  std::string value;

  bool operator==(const DoneStep& other) const {
    return kind == other.kind && name == other.name && key == other.key && value == other.value;
  }
};

// Done in its order: when anything changed, "Amended" and then Caption and
// Path of each row in turn, names exactly as typed; always "KillTimer" last.
std::vector<DoneStep> DoneSteps(bool changed, const RowTexts& names, const RowTexts& paths);
