#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FolderMenu.h"
#include "FolderReads.h"

// The subfolder menus that favourites and drives open when the user asks for
// them: what a folder's submenu lists and how. No platform calls: the
// listing comes in read, shown-filtered and in the shell's order.

// At most this many subfolders are listed; "More ..." opens the folder itself.
inline constexpr std::size_t kMaxSubfolders = 500;

// An option of "Options" ("Subfolders", "Files", "Icons"): On in any case
// switches it on.
bool OptionOn(std::string_view value);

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
  std::vector<ListedFile> files;   // and the files, when they are shown
  std::vector<bool> ownIcons;      // by subfolder: it may carry its own icon
};

// A file name's extension, its dot included; none for a name without a dot
// or one that starts with its only dot.
std::string_view FileExtension(std::string_view name);

// Explorer hides the extension of a type it knows unless "HideFileExt" is 0;
// without the value it hides them.
bool ExtensionHidden(std::optional<unsigned long> hideFileExt, bool knownType);

// A file's menu text, as a subfolder's is made, from its shown name.
std::string FileCaption(const ListedFile& file);

// The path of a subfolder: a drive root already ends in a backslash.
std::string SubfolderPath(std::string_view folder, std::string_view name);

// A subfolder's menu text: its first kShownNameLength characters, every "&"
// doubled so that it shows as typed.
std::string SubfolderCaption(std::string_view name);

// A folder's submenu: "Open" (the default entry), a separator, then its
// subfolders, each a submenu of the same shape (folder set, command 0 until
// the submenu is made), then its files, each an entry (file set, command 0
// until it is given one), or one disabled entry telling why there are none.
// kMaxSubfolders counts folders and files together. "Open" and "More ..."
// carry openCommand.
std::vector<MenuItem> SubfolderItems(const Listing& listing, std::string_view folder,
                                     unsigned openCommand);
