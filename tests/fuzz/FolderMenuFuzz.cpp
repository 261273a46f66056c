// The tray menu from any settings values: eight captions and paths, the mode,
// the left-click default, and which folders exist.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FolderMenu.h"
#include "Require.h"
#include "TextRules.h"
#include "Unicode.h"

namespace {
// A setting reads back as at most 79 characters, so no name shows longer.
constexpr std::size_t kNameCut = 79;

// Where each character of UTF-8 text starts, and its end; a byte that starts
// no character is one by itself, as the menu shows it.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
  // The end is listed too, so the list is never empty: a text of n characters gives n + 1 entries,
  // and entry k is the byte length of its first k characters.
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size();) {
    starts.push_back(at);
    const std::optional<Decoded> next = DecodeUtf8(text, at);
    // A byte that does not decode moves on by one, so the loop ends on any input.
    at = next ? next->next : at + 1;
  }
  starts.push_back(text.size());
  return starts;
}

// Strips the blank alone, not tabs; a text of blanks becomes empty.
std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// Captions may take 120 bytes, so that some run past the 79-character cut. The order of the draws
// decides what a saved input means; once the data runs out, the strings are empty.
FolderSettings SettingsFrom(FuzzedDataProvider& choices) {
  FolderSettings settings;
  for (int i = 0; i < kFavourites; ++i) {
    settings.captions[i] = choices.ConsumeRandomLengthString(120);
    settings.paths[i] = choices.ConsumeRandomLengthString(30);
  }
  settings.explorerMode = choices.ConsumeRandomLengthString(12);
  settings.leftClickDefault = choices.ConsumeRandomLengthString(12);
  return settings;
}

// The existing folders: the trimmed paths of the slots whose bit is set.
std::set<std::string> ExistingFolders(const FolderSettings& settings, std::uint8_t bits) {
  std::set<std::string> folders;
  for (int i = 0; i < kFavourites; ++i) {
    // Bits 0x05 put the paths of slots 0 and 2 in the set. Another slot with the same trimmed path
    // then exists too, so CheckMenu looks up the path and never the bit.
    if (bits >> i & 1) folders.insert(Trimmed(settings.paths[i]));
  }
  return folders;
}

// The name a caption shows: behind "n. ", every "&&" one "&", and no lone "&".
void CheckCaption(const std::string& caption, int number, const std::string& name) {
  const std::string prefix = std::to_string(number) + ". ";
  // A caption shorter than the prefix fails here, so the loop below starts within the text.
  Require(caption.compare(0, prefix.size(), prefix) == 0, "a favourite caption starts \"n. \"");
  std::string shown;
  for (std::size_t i = prefix.size(); i < caption.size(); ++i) {
    if (caption[i] == '&') {
      Require(i + 1 < caption.size() && caption[i + 1] == '&', "no favourite has an access key");
      // Steps over the first "&" of a pair; the second is added below, so "1. a&&b" shows "a&b".
      ++i;
    }
    shown += caption[i];
  }
  const std::vector<std::size_t> starts = CharacterStarts(name);
  // For 80 characters of two bytes, starts holds 81 entries, the count is cut to 79 and starts[79]
  // asks for 158 bytes.
  const std::size_t characters = std::min(starts.size() - 1, kNameCut);
  Require(shown.size() == starts[characters] && shown == name.substr(0, shown.size()),
          "the caption shows the name's first 79 characters, none cut in two");
}

void CheckMenu(const FolderMenuState& state, const FolderSettings& settings,
               const std::set<std::string>& folders) {
  const std::vector<MenuItem> menu = MenuLayout(state);
  Require(menu.size() == (state.modeEntriesShown ? 22u : 20u), "the menu has its fixed entries");
  // A stored default that names no favourite falls back to the first; "3" gives index 2.
  const int checkedFavourite = StoredFavouriteIndex(settings.leftClickDefault).value_or(0);
  for (int i = 0; i < kFavourites; ++i) {
    const MenuItem& item = menu[i];
    Require(item.kind == MenuItem::Entry && item.command == kCmdFolder + i,
            "eight favourite entries come first");
    CheckCaption(item.caption, i + 1, settings.captions[i]);
    Require(item.enabled == (folders.count(Trimmed(settings.paths[i])) == 1),
            "a favourite is enabled exactly when its trimmed path exists");
    Require(item.checked == (i == checkedFavourite), "the default favourite alone is checked");
  }
  // The size check above makes this index valid for both menu lengths.
  const MenuItem& drives = menu[9];
  Require(drives.kind == MenuItem::Submenu && drives.children.size() == kDriveRoots.size(),
          "the drives submenu holds A: and C: to H:");
  int modeChecks = 0;
  for (std::size_t k = kFavourites; k < menu.size(); ++k) {
    const MenuItem& item = menu[k];
    if (item.command == kCmdNormal) {
      Require(item.checked == !IsExploreMode(settings.explorerMode), "Normal Mode is the mode");
    } else if (item.command == kCmdExplore) {
      // Normal Mode is judged by IsExploreMode, this entry by the exact text. Were the two to
      // disagree, both entries or neither would be checked, and the count below would not be 1.
      Require(item.checked == (settings.explorerMode == "Explore"), "only \"Explore\" explores");
    } else {
      Require(!item.checked, "no other entry is checked");
    }
    modeChecks += item.checked;
  }
  Require(modeChecks == (state.modeEntriesShown ? 1 : 0), "one mode entry is checked when shown");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider choices(data, size);
  const FolderSettings settings = SettingsFrom(choices);
  const auto existing = ExistingFolders(settings, choices.ConsumeIntegral<std::uint8_t>());
  const FolderTest folderExists = [&](const std::string& path) {
    return existing.count(path) == 1;
  };

  FolderMenuState state;
  state.modeEntriesShown = choices.ConsumeBool();
  LoadFolderMenu(state, settings, folderExists);
  CheckMenu(state, settings, existing);
  // The menu does not show the paths, so they are checked in the state; the refresh below is given
  // no settings and has only these to test.
  for (int i = 0; i < kFavourites; ++i) {
    Require(state.entries[i].path == Trimmed(settings.paths[i]), "a path is kept trimmed");
  }

  // A refresh re-tests the paths and changes nothing else.
  const auto later = ExistingFolders(settings, choices.ConsumeIntegral<std::uint8_t>());
  RefreshFolderEnabled(state, [&](const std::string& path) { return later.count(path) == 1; });
  CheckMenu(state, settings, later);

  // A rebuild from other settings leaves one default check mark.
  const FolderSettings changed = SettingsFrom(choices);
  // The state still holds the first load's check mark, so it is cleared before the next load. With
  // defaults "2" and then "5", index 4 alone may be checked.
  UncheckAllFolders(state);
  const auto now = ExistingFolders(changed, choices.ConsumeIntegral<std::uint8_t>());
  LoadFolderMenu(state, changed, [&](const std::string& path) { return now.count(path) == 1; });
  CheckMenu(state, changed, now);
  return 0;
}
