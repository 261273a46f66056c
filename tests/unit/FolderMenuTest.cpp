/*
 * Checks how settings become a menu of favourites, drives, system folders and commands.
 * LoadFolderMenu fills a FolderMenuState and asks a callback whether the paths exist; MenuLayout
 * turns that state into items; RefreshFolderEnabled and ApplyFolderAnswer later update which
 * favourites are enabled. The callbacks here read sets and maps, so the results don't depend on
 * the disk. With the mode entries shown, favourites take places 0 to 7, drives 9, system folders
 * 11 and the two modes 13 and 14.
 */
#include "FolderMenu.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace {
const std::set<std::string> kFolders = {"C:\\", "C:\\My Folder", "C:\\file.txt"};

bool Exists(const std::string& path) { return kFolders.count(path) > 0; }

// The baseline that tests copy and edit. Only the first favourite has a path, so the other seven
// start disabled.
FolderSettings DefaultSettings() {
  FolderSettings settings;
  settings.captions = {"C:\\ Drive", "Not Set", "Not Set", "Not Set",
                       "Not Set",    "Not Set", "Not Set", "Not Set"};
  settings.paths = {"C:\\", "", "", "", "", "", "", ""};
  settings.explorerMode = "Normal";
  settings.leftClickDefault = "1";
  return settings;
}

// The captions, check marks and enabled states, one letter each: C checked,
// E enabled, - neither.
std::string Flags(const MenuItem& item) {
  return std::string(item.checked ? "C" : "") + (item.enabled ? "E" : "-");
}

// A separator is expected as "E" because its enabled flag is set too, although it can't be chosen.
TEST(FolderMenu, TheDefaultSettingsGiveTheWholeMenu) {
  FolderMenuState state;
  LoadFolderMenu(state, DefaultSettings(), Exists);
  const std::vector<MenuItem> menu = MenuLayout(state);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"1. C:\\ Drive", "CE"},
      {"2. Not Set", "-"},
      {"3. Not Set", "-"},
      {"4. Not Set", "-"},
      {"5. Not Set", "-"},
      {"6. Not Set", "-"},
      {"7. Not Set", "-"},
      {"8. Not Set", "-"},
      {"-", "E"},
      {"Drives", "E"},
      {"-", "E"},
      {"System Folders", "E"},
      {"-", "E"},
      {"Normal Mode", "CE"},
      {"Explore Mode", "E"},
      {"Refresh Menu", "E"},
      {"Configuration ...", "E"},
      {"-", "E"},
      {"About", "E"},
      {"Read Me", "E"},
      {"-", "E"},
      {"Close Program", "E"},
  };
  ASSERT_EQ(menu.size(), expected.size());
  for (std::size_t i = 0; i < menu.size(); ++i) {
    const std::string caption = menu[i].kind == MenuItem::Separator ? "-" : menu[i].caption;
    EXPECT_EQ(caption, expected[i].first) << i;
    EXPECT_EQ(Flags(menu[i]), expected[i].second) << i;
  }
  ASSERT_EQ(menu[9].children.size(), 7u);
  EXPECT_EQ(menu[9].children[0].caption, "A:\\");
  EXPECT_EQ(menu[9].children[6].caption, "H:\\");
  const std::vector<std::string> system = {"My Computer", "Control Panel", "Dial-Up Networking",
                                           "Printers", "Recycle Bin"};
  ASSERT_EQ(menu[11].children.size(), system.size());
  for (std::size_t i = 0; i < system.size(); ++i)
    EXPECT_EQ(menu[11].children[i].caption, system[i]);
}

// Empty settings still give eight entries. The empty default falls back to the first favourite,
// which is checked although it is disabled.
TEST(FolderMenu, NoSettingsFileGivesNumberedDisabledEntries) {
  FolderMenuState state;
  LoadFolderMenu(state, FolderSettings{}, Exists);
  const std::vector<MenuItem> menu = MenuLayout(state);
  for (int i = 0; i < kFavourites; ++i) {
    EXPECT_EQ(menu[i].caption, std::to_string(i + 1) + ". ");
    EXPECT_FALSE(menu[i].enabled);
    EXPECT_EQ(menu[i].checked, i == 0);
  }
  EXPECT_FALSE(state.explore);
}

struct DefaultCase {
  const char* value;
  int index;
};

// Halves round to the even number, and the index is one less: 2.5 gives 2 and index 1, 3.5 gives 4
// and index 3. The range 1 to 8 is tested after rounding, so 8.5 becomes 8 and index 7 instead of
// falling back to 0. Text that is no number gives index 0.
TEST(FolderMenu, LeftClickDefaultReadsAsARoundedNumber) {
  const DefaultCase cases[] = {{"1", 0},  {"8", 7},   {"5", 4},   {"0", 0},   {"9", 0},
                               {"-1", 0}, {"", 0},    {"x", 0},   {"2.5", 1}, {"3.5", 3},
                               {" 3", 2}, {"7.4", 6}, {"8.5", 7}, {"0.6", 0}};
  for (const DefaultCase& c : cases) {
    EXPECT_EQ(DefaultFavouriteIndex(c.value), c.index) << '"' << c.value << '"';
  }
}

// The mode word is not trimmed, unlike the paths.
TEST(FolderMenu, OnlyTheExactWordSelectsExploreMode) {
  EXPECT_TRUE(IsExploreMode("Explore"));
  for (const char* other : {"explore", "EXPLORE", "Normal", "", " Explore", "Explore "}) {
    EXPECT_FALSE(IsExploreMode(other)) << other;
  }
}

// Default 5 is index 4, whose folder is missing: the check mark stays there and doesn't move to a
// folder that exists. The path is trimmed before the look-up, since kFolders holds it without the
// spaces.
TEST(FolderMenu, PathsAreTrimmedAndTestedAndADisabledDefaultKeepsItsMark) {
  FolderSettings settings = DefaultSettings();
  settings.paths[1] = "  C:\\My Folder  ";
  settings.paths[2] = "C:\\file.txt";
  settings.paths[4] = "C:\\Gone";
  settings.leftClickDefault = "5";
  settings.explorerMode = "Explore";
  FolderMenuState state;
  LoadFolderMenu(state, settings, Exists);
  EXPECT_EQ(state.entries[1].path, "C:\\My Folder");
  EXPECT_TRUE(state.entries[1].enabled);
  EXPECT_TRUE(state.entries[2].enabled);  // a file counts as existing
  EXPECT_FALSE(state.entries[4].enabled);
  EXPECT_EQ(CheckedFavourite(state), 4);
  EXPECT_TRUE(state.explore);
  const std::vector<MenuItem> menu = MenuLayout(state);
  EXPECT_TRUE(menu[4].checked);
  EXPECT_FALSE(menu[4].enabled);
  EXPECT_FALSE(menu[13].checked);  // Normal Mode
  EXPECT_TRUE(menu[14].checked);   // Explore Mode
}

// The state is used again for the second load, so UncheckAllFolders has to run first; the loop
// then makes sure that a single favourite carries the mark.
TEST(FolderMenu, ARebuildMovesTheDefaultOnlyAfterUnchecking) {
  FolderMenuState state;
  LoadFolderMenu(state, DefaultSettings(), Exists);
  FolderSettings changed = DefaultSettings();
  changed.leftClickDefault = "3";
  UncheckAllFolders(state);
  LoadFolderMenu(state, changed, Exists);
  EXPECT_EQ(CheckedFavourite(state), 2);
  for (int i = 0; i < kFavourites; ++i) EXPECT_EQ(state.entries[i].isDefault, i == 2);
}

TEST(FolderMenu, RefreshRetestsPathsOnly) {
  std::set<std::string> folders = {"C:\\"};
  // Captures the set by reference, so assigning to folders changes what the next refresh is told.
  const auto exists = [&](const std::string& path) { return folders.count(path) > 0; };
  FolderSettings settings = DefaultSettings();
  settings.paths[1] = "C:\\New";
  FolderMenuState state;
  LoadFolderMenu(state, settings, exists);
  EXPECT_FALSE(state.entries[1].enabled);
  folders = {"C:\\New"};
  RefreshFolderEnabled(state, exists);
  EXPECT_TRUE(state.entries[1].enabled);
  EXPECT_FALSE(state.entries[0].enabled);
  EXPECT_EQ(CheckedFavourite(state), 0);
  EXPECT_EQ(state.entries[0].name, "C:\\ Drive");
}

// The callback may give no answer yet. At loading there is no earlier result to keep, so the entry
// is disabled; at a refresh the entry keeps the value it had.
TEST(FolderMenu, FoldersWithoutAnAnswerAreDisabledAtLoadingAndKeptAtRefresh) {
  FolderSettings settings = DefaultSettings();
  settings.paths[1] = "N:\\hang";
  settings.paths[2] = "N:\\hang";
  std::map<std::string, std::optional<bool>> answers = {{"C:\\", std::nullopt},
                                                        {"N:\\hang", std::nullopt}};
  // For a path not in the map, operator[] inserts an empty optional, so it also reads as not
  // answered.
  const auto known = [&](const std::string& path) { return answers[path]; };
  FolderMenuState state;
  LoadFolderMenu(state, settings, known);
  EXPECT_FALSE(state.entries[0].enabled);
  EXPECT_FALSE(state.entries[1].enabled);

  // An answer is matched by path, not by position: N:\hang belongs to two favourites and one call
  // enables both.
  ApplyFolderAnswer(state, "C:\\", true);
  ApplyFolderAnswer(state, "N:\\hang", true);
  EXPECT_TRUE(state.entries[0].enabled);
  EXPECT_TRUE(state.entries[1].enabled && state.entries[2].enabled);
  EXPECT_FALSE(state.entries[3].enabled);

  // A refresh whose answers are not in yet changes nothing; a late answer does.
  answers["C:\\"] = false;
  RefreshFolderEnabled(state, known);
  EXPECT_FALSE(state.entries[0].enabled);
  EXPECT_TRUE(state.entries[1].enabled && state.entries[2].enabled);
  ApplyFolderAnswer(state, "N:\\hang", false);
  EXPECT_FALSE(state.entries[1].enabled || state.entries[2].enabled);
}

// Two of the 22 items drop out and the later ones move up, Refresh Menu from 15 to 13, so a fixed
// place after the modes holds only while they are shown.
TEST(FolderMenu, HiddenModeEntriesKeepTheirPlaceInTheRest) {
  FolderMenuState state;
  LoadFolderMenu(state, DefaultSettings(), Exists);
  state.modeEntriesShown = false;
  const std::vector<MenuItem> menu = MenuLayout(state);
  ASSERT_EQ(menu.size(), 20u);
  EXPECT_EQ(menu[13].caption, "Refresh Menu");
  EXPECT_EQ(menu[14].caption, "Configuration ...");
}

struct NameCase {
  std::string name;
  std::string caption;
};

// The limit counts the name without its number. Cutting comes before doubling: 78 x's and "&&" are
// cut to one "&", which doubles to "&&". The other way round, the cut would leave a single "&"
// that the menu takes as a shortcut mark.
TEST(FolderMenu, NamesShowTheirFirst79CharactersAndPathsStayWhole) {
  const std::string x79(79, 'x');
  std::string accents;  // 80 characters of two bytes
  for (int i = 0; i < 80; ++i) accents += "\xC3\xA9";
  const NameCase cases[] = {
      {"", "6. "},
      {std::string(78, 'x'), "6. " + std::string(78, 'x')},
      {x79, "6. " + x79},
      {x79 + "y", "6. " + x79},
      {x79 + std::string(100000, 'y'), "6. " + x79},
      {std::string(78, 'x') + "&&", "6. " + std::string(78, 'x') + "&&"},  // cut, then doubled
      // Characters, not bytes: "\xC3\xA9" is one.
      {std::string(78, 'x') + "\xC3\xA9\xC3\xA9", "6. " + std::string(78, 'x') + "\xC3\xA9"},
      {accents, "6. " + accents.substr(0, 79 * 2)},
  };
  // 303 characters, far past the limit for names; it is kept whole even though Exists doesn't know
  // it and the entry is disabled.
  const std::string longPath = "C:\\" + std::string(300, 'p');
  for (const NameCase& c : cases) {
    FolderSettings settings = DefaultSettings();
    settings.captions[5] = c.name;
    settings.paths[5] = longPath;
    FolderMenuState state;
    LoadFolderMenu(state, settings, Exists);
    EXPECT_EQ(MenuLayout(state)[5].caption, c.caption) << c.name.size();
    EXPECT_EQ(state.entries[5].path, longPath);
  }
}

// A menu shows "&&" as one ampersand and takes a single one as the mark of a shortcut letter, so
// each is doubled.
TEST(FolderMenu, AnAmpersandInANameShowsAsTyped) {
  EXPECT_EQ(FavouriteCaption(3, "Tom & Jerry"), "3. Tom && Jerry");
  EXPECT_EQ(FavouriteCaption(8, "&&"), "8. &&&&");
  EXPECT_EQ(FavouriteCaption(1, ""), "1. ");
}
}  // namespace

// The subfolders flag is read by MenuLayout, so it can be set after loading. A favourite that
// exists becomes a submenu but keeps its check mark and command; a missing one stays a plain
// disabled entry.
TEST(FolderMenu, WithSubfoldersOnFavouritesThereAndDrivesOpenSubmenus) {
  FolderSettings settings = DefaultSettings();
  settings.paths[1] = "C:\\My Folder";
  settings.paths[2] = "C:\\Gone";
  FolderMenuState state;
  LoadFolderMenu(state, settings, Exists);
  state.subfolders = true;
  const std::vector<MenuItem> menu = MenuLayout(state);
  EXPECT_EQ(menu[0].kind, MenuItem::Submenu);
  EXPECT_EQ(menu[0].folder, "C:\\");
  EXPECT_EQ(menu[0].command, kCmdFolder);
  EXPECT_TRUE(menu[0].checked);
  EXPECT_EQ(menu[1].kind, MenuItem::Submenu);
  EXPECT_EQ(menu[1].folder, "C:\\My Folder");
  for (int i = 2; i < kFavourites; ++i) {
    EXPECT_EQ(menu[i].kind, MenuItem::Entry) << i;
    EXPECT_FALSE(menu[i].enabled) << i;
  }
  // MenuLayout gets no existence callback, so each root becomes a submenu whether or not the drive
  // is there. The command is kCmdDrive plus the place in kDriveRoots, which ties the two orders
  // together.
  for (unsigned k = 0; k < kDriveRoots.size(); ++k) {
    const MenuItem& drive = menu[9].children[k];
    EXPECT_EQ(drive.kind, MenuItem::Submenu);
    EXPECT_EQ(drive.folder, kDriveRoots[k]);
    EXPECT_EQ(drive.command, kCmdDrive + k);
  }
  for (const MenuItem& system : menu[11].children) {
    EXPECT_EQ(system.kind, MenuItem::Entry);
    EXPECT_TRUE(system.folder.empty());
  }
}
