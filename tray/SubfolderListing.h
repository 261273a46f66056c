#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "FolderMenu.h"

// The subfolder menus that favourites and drives open when the user asks for
// them: what a folder's submenu lists and how. No platform calls: the
// listing comes in read, shown-filtered and in the shell's order.

// At most this many subfolders are listed; "More ..." opens the folder itself.
inline constexpr std::size_t kMaxSubfolders = 500;

// The "Subfolders" option: On in any case switches the menus on.
bool SubfoldersOn(std::string_view value);

// Which folders Explorer shows, from its "Hidden" and "ShowSuperHidden"
// values (1 shows; anything else, or none, hides).
struct ExplorerView {
  bool showHidden = false;
  bool showSuperHidden = false;
};

// A hidden folder is listed when Explorer shows hidden items; a protected
// system folder (hidden and system) only when it shows those.
bool ExplorerLists(const ExplorerView& view, bool hidden, bool system);

// A folder's listing as far as the menu knows it.
struct Listing {
  enum State { Pending, Listed, CannotRead, DoesNotAnswer } state = Pending;
  std::vector<std::string> names;  // when Listed: the subfolders, in order
};

// The path of a subfolder: a drive root already ends in a backslash.
std::string SubfolderPath(std::string_view folder, std::string_view name);

// A subfolder's menu text: its first kShownNameLength characters, every "&"
// doubled so that it shows as typed.
std::string SubfolderCaption(std::string_view name);

// A folder's submenu: "Open" (the default entry), a separator, then its
// subfolders, each a submenu of the same shape (folder set, command 0 until
// the submenu is made), or one disabled entry telling why there are none.
// "Open" and "More ..." carry openCommand.
std::vector<MenuItem> SubfolderItems(const Listing& listing, std::string_view folder,
                                     unsigned openCommand);
