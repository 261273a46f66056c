#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SettingsNames.h"

// The model behind the pop-up menu: eight favourites, the open mode, the
// visibility of the mode entries and whether folders open submenus. Each open
// menu is built from it afresh.

using settings::kFavourites;

// A friendly name shows at most this many characters, as a setting read
// through an 80-character buffer gives; a hand-edited name of any length
// would otherwise widen the menu past the screen.
inline constexpr std::size_t kShownNameLength = 79;

struct FavouriteEntry {
  std::string name;  // friendly name as shown (ShownName)
  std::string path;  // trimmed; empty for a favourite without folder
  bool enabled = false;
  bool isDefault = false;
};

// The settings values LoadFolderMenu reads, as read.
struct FolderSettings {
  std::array<std::string, kFavourites> captions;
  std::array<std::string, kFavourites> paths;
  std::string explorerMode;
  std::string leftClickDefault;
};

struct FolderMenuState {
  std::array<FavouriteEntry, kFavourites> entries;
  bool explore = false;
  bool modeEntriesShown = true;
  // Favourites that are there and drives open submenus of their subfolders,
  // and with files those list the folders' files too.
  bool subfolders = false;
  bool files = false;
  // Entries naming a folder, drive, system folder or file show its icon.
  bool icons = false;
  // A right click or the keys on an entry give the shell's context menu.
  bool contextMenu = false;
};

// Whether a path's folder exists; nothing while the answer is not in yet.
using FolderTest = std::function<std::optional<bool>(const std::string&)>;

// Fills names (cut to kShownNameLength), paths (whole) and enabled states
// (a folder without an answer yet cannot be examined: disabled), sets the
// mode and one default check mark. Like a rebuild of the real menu it
// removes no check mark itself.
void LoadFolderMenu(FolderMenuState& state, const FolderSettings& settings,
                    const FolderTest& folderExists);

void UncheckAllFolders(FolderMenuState& state);

// Re-tests the eight paths; an entry without an answer yet stays as it is
// until ApplyFolderAnswer. Nothing else changes.
void RefreshFolderEnabled(FolderMenuState& state, const FolderTest& folderExists);

// A folder's answer, come in late: every entry on that path takes it.
void ApplyFolderAnswer(FolderMenuState& state, std::string_view path, bool exists);

// Only the exact text "Explore" selects Explore mode.
bool IsExploreMode(std::string_view explorerMode);

// Index 0 to 7 of the left-click default: the value read as a number and
// rounded half to even, 1 to 8; anything else is favourite 1.
int DefaultFavouriteIndex(std::string_view leftClickDefault);

// The first entry with a check mark (exactly one once loaded), or -1.
int CheckedFavourite(const FolderMenuState& state);

// Menu commands, also the ids of the real menu's items.
enum MenuCommand : unsigned {
  kCmdFolder = 100,  // + index 0..7
  kCmdDrive = 200,   // + index 0..6
  kCmdMyComputer = 300,
  kCmdControlPanel,
  kCmdDialUp,
  kCmdPrinters,
  kCmdRecycle,
  kCmdNormal = 400,
  kCmdExplore,
  kCmdRefresh,
  kCmdConfiguration,
  kCmdAbout,
  kCmdReadMe,
  kCmdExit,
  // The "Open" entries of subfolder submenus, numbered as they are made.
  kCmdSubfolder = 1000,
  kCmdLastSubfolder = 0xFFFF,
};

inline constexpr std::array<const char*, 7> kDriveRoots = {"A:\\", "C:\\", "D:\\", "E:\\",
                                                           "F:\\", "G:\\", "H:\\"};

struct MenuItem {
  enum Kind { Entry, Separator, Submenu } kind = Entry;
  std::string caption;  // menu text: an "&" in a name is doubled to show as typed
  unsigned command = 0;
  bool checked = false;
  bool enabled = true;
  bool isDefault = false;  // drawn bold
  std::vector<MenuItem> children;
  // A submenu filled from this folder's subfolders when it opens.
  std::string folder;
  // An entry that opens this file.
  std::string file;
  // A subfolder marked as Explorer marks one that may carry its own icon.
  bool ownIcon = false;
};

// The whole pop-up menu, top to bottom, as the user sees it.
std::vector<MenuItem> MenuLayout(const FolderMenuState& state);

// "n. " and the name, with every "&" doubled so that none becomes an access key.
std::string FavouriteCaption(int number, std::string_view name);

// A name as a menu shows it: its first kShownNameLength characters, never
// part of one.
std::string ShownName(std::string_view name);

// Every "&" doubled, so that the text shows as typed.
std::string ShownAsTyped(std::string_view text);
