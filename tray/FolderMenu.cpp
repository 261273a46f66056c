/*
 * Keeps the menu's state and turns it into a tree of menu items. LoadFolderMenu fills the state
 * from the settings; RefreshFolderEnabled and ApplyFolderAnswer later update which favourites are
 * enabled; MenuLayout builds the items without changing the state. A favourite's command is
 * kCmdFolder plus its index and a drive's is kCmdDrive plus its index, so the index can be worked
 * back from the command.
 */
#include "FolderMenu.h"

#include "TextRules.h"

void LoadFolderMenu(FolderMenuState& state, const FolderSettings& settings,
                    const FolderTest& folderExists) {
  for (int i = 0; i < kFavourites; ++i) {
    FavouriteEntry& entry = state.entries[i];
    entry.name = ShownName(settings.captions[i]);
    entry.path = TrimBlanks(settings.paths[i]);
    // No answer counts as missing on loading, whereas RefreshFolderEnabled then leaves the entry
    // as it was.
    entry.enabled = folderExists(entry.path).value_or(false);
  }
  state.explore = IsExploreMode(settings.explorerMode);
  // Sets the mark without clearing an older one: a state loaded before needs UncheckAllFolders
  // first, or two entries may be marked and CheckedFavourite returns the lower.
  state.entries[DefaultFavouriteIndex(settings.leftClickDefault)].isDefault = true;
}

void UncheckAllFolders(FolderMenuState& state) {
  for (FavouriteEntry& entry : state.entries) entry.isDefault = false;
}

void RefreshFolderEnabled(FolderMenuState& state, const FolderTest& folderExists) {
  for (FavouriteEntry& entry : state.entries) {
    if (const std::optional<bool> exists = folderExists(entry.path)) entry.enabled = *exists;
  }
}

void ApplyFolderAnswer(FolderMenuState& state, std::string_view path, bool exists) {
  for (FavouriteEntry& entry : state.entries) {
    // The loop goes on after a match, as two favourites may hold the same path. The match is
    // exact, case included, so path must be the entry's trimmed text.
    if (entry.path == path) entry.enabled = exists;
  }
}

bool IsExploreMode(std::string_view explorerMode) { return explorerMode == "Explore"; }

int DefaultFavouriteIndex(std::string_view leftClickDefault) {
  return StoredFavouriteIndex(leftClickDefault).value_or(0);
}

int CheckedFavourite(const FolderMenuState& state) {
  for (int i = 0; i < kFavourites; ++i) {
    if (state.entries[i].isDefault) return i;
  }
  return -1;
}

std::string FavouriteCaption(int number, std::string_view name) {
  return std::to_string(number) + ". " + ShownAsTyped(name);
}

// LoadFolderMenu cuts the name here before FavouriteCaption doubles its ampersands, so the added
// ones do not count towards the length.
std::string ShownName(std::string_view name) { return FirstCharacters(name, kShownNameLength); }

// In a menu text a single "&" underlines the next character and "&&" shows one "&", so "R&D"
// becomes "R&&D". Going byte by byte suits UTF-8, where no byte of a longer character equals "&".
std::string ShownAsTyped(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    shown += c;
    if (c == '&') shown += '&';
  }
  return shown;
}

namespace {
MenuItem Entry(const char* caption, unsigned command) {
  MenuItem item;
  item.caption = caption;
  item.command = command;
  return item;
}

MenuItem Separator() {
  MenuItem item;
  item.kind = MenuItem::Separator;
  return item;
}

MenuItem Submenu(const char* caption, std::vector<MenuItem> children) {
  MenuItem item;
  item.kind = MenuItem::Submenu;
  item.caption = caption;
  item.children = std::move(children);
  return item;
}
}  // namespace

std::vector<MenuItem> MenuLayout(const FolderMenuState& state) {
  std::vector<MenuItem> menu;
  for (int i = 0; i < kFavourites; ++i) {
    const FavouriteEntry& entry = state.entries[i];
    MenuItem item;
    item.caption = FavouriteCaption(i + 1, entry.name);
    item.command = kCmdFolder + i;
    item.checked = entry.isDefault;
    item.enabled = entry.enabled;
    // A disabled favourite stays a plain entry, so it offers no submenu for a folder that is
    // missing or has not answered. The children stay empty here; folder says what to list.
    if (state.subfolders && entry.enabled) {
      item.kind = MenuItem::Submenu;
      item.folder = entry.path;
    }
    menu.push_back(item);
  }
  menu.push_back(Separator());

  std::vector<MenuItem> drives;
  for (unsigned k = 0; k < kDriveRoots.size(); ++k) {
    drives.push_back(Entry(kDriveRoots[k], kCmdDrive + k));
    if (state.subfolders) {
      drives.back().kind = MenuItem::Submenu;
      drives.back().folder = kDriveRoots[k];
    }
  }
  menu.push_back(Submenu("Drives", std::move(drives)));
  menu.push_back(Separator());

  menu.push_back(
      Submenu("System Folders",
              {Entry("My Computer", kCmdMyComputer), Entry("Control Panel", kCmdControlPanel),
               Entry("Dial-Up Networking", kCmdDialUp), Entry("Printers", kCmdPrinters),
               Entry("Recycle Bin", kCmdRecycle)}));
  menu.push_back(Separator());

  if (state.modeEntriesShown) {
    MenuItem normal = Entry("Normal Mode", kCmdNormal);
    // Both marks come from one flag, so exactly one of the two entries is checked.
    normal.checked = !state.explore;
    MenuItem explore = Entry("Explore Mode", kCmdExplore);
    explore.checked = state.explore;
    menu.push_back(normal);
    menu.push_back(explore);
  }
  menu.push_back(Entry("Refresh Menu", kCmdRefresh));
  menu.push_back(Entry("Configuration ...", kCmdConfiguration));
  menu.push_back(Separator());
  menu.push_back(Entry("About", kCmdAbout));
  menu.push_back(Entry("Read Me", kCmdReadMe));
  menu.push_back(Separator());
  menu.push_back(Entry("Close Program", kCmdExit));
  return menu;
}
