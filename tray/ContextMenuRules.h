#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "FolderChecks.h"
#include "FolderMenu.h"
#include "SubfolderListing.h"

// The shell's context menu on the menu's entries, when the user asks for it:
// which entries name an item of the shell, whether the item is known to
// answer before the shell is asked, and where its verb runs. No platform
// calls.

// What an entry names: a folder (a favourite, a drive, a subfolder) or a
// file by its path, or a system folder by the shell's parse name ("::{...}").
struct ContextItem {
  enum Kind { Folder, SystemFolder, File } kind = Folder;
  std::string path;
  bool operator==(const ContextItem& other) const {
    return kind == other.kind && path == other.path;
  }
};

// The item an entry names, from its command, or from the folder its submenu
// lists (empty for an entry without one); nothing for the program's own
// entries, a submenu's "Open", "More ..." and the entries telling why a
// submenu is empty.
std::optional<ContextItem> ContextItemOf(const FolderMenuState& menu, unsigned command,
                                         std::string_view submenuFolder);

// What the menu knows of an item's folder when its context menu is asked.
struct ItemFacts {
  // This menu's listing of the folder itself, when it has one.
  std::optional<Listing::State> listing;
  // Listed by a listing of this menu that answered.
  bool listedHere = false;
  // The folder's check, as asked afresh for this context menu.
  PathCheck check;
};

// Ask: the folder answers, the shell may be asked. Check: a fresh check is
// asked first. Wait: its listing or check is under way; decided again once
// it answers or its deadline passes.
enum class ItemAnswer { Ask, Check, Wait, DoesNotAnswer };
ItemAnswer AnswerOf(const ItemFacts& facts);

// The working folder of the item's verbs: the folder holding it (a drive
// root's is the root itself); none for a system folder.
std::string VerbFolder(const ContextItem& item);
