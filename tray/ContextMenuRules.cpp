/*
 * Settles three questions for a context menu: which shell item an entry stands for, whether that
 * item's folder is known to answer, and in which folder its verb runs. The functions keep no state
 * and do not call the shell; the caller hands in the menu state and the facts, and asks AnswerOf
 * again after a Check or Wait.
 */
#include "ContextMenuRules.h"

#include "CommandLines.h"

std::optional<ContextItem> ContextItemOf(const FolderMenuState& menu, unsigned command,
                                         std::string_view submenuFolder) {
  if (!submenuFolder.empty()) return ContextItem{ContextItem::Folder, std::string(submenuFolder)};
  if (command >= kCmdFolder && command < kCmdFolder + kFavourites) {
    const std::string& path = menu.entries[command - kCmdFolder].path;
    // A favourite without a path names no item here; its command then goes on to the loop below.
    if (!path.empty()) return ContextItem{ContextItem::Folder, path};
  } else if (command >= kCmdDrive && command < kCmdDrive + kDriveRoots.size()) {
    return ContextItem{ContextItem::Folder, kDriveRoots[command - kCmdDrive]};
  } else if (command == kCmdMyComputer) {
    return ContextItem{ContextItem::SystemFolder, kMyComputerShellName};
  }
  for (const SystemFolder& folder : kSystemFolders) {
    if (folder.command == command)
      return ContextItem{ContextItem::SystemFolder, SystemFolderShellName(folder.name)};
  }
  return std::nullopt;
}

// A listing of this menu is the freshest word on a folder; a check that
// answered "cannot be examined" while its look-up still runs is one that hangs.
ItemAnswer AnswerOf(const ItemFacts& facts) {
  if (facts.listing) {
    switch (*facts.listing) {
      case Listing::Listed:
      case Listing::CannotRead:
        return ItemAnswer::Ask;
      case Listing::DoesNotAnswer:
        return ItemAnswer::DoesNotAnswer;
      case Listing::Pending:
        return ItemAnswer::Wait;
    }
  }
  if (facts.listedHere) return ItemAnswer::Ask;
  switch (facts.check.state) {
    case CheckState::Unknown:
      return ItemAnswer::Check;
    case CheckState::Pending:
      return ItemAnswer::Wait;
    case CheckState::Answered:
      break;
  }
  return facts.check.lookupUnderWay ? ItemAnswer::DoesNotAnswer : ItemAnswer::Ask;
}

std::string VerbFolder(const ContextItem& item) {
  if (item.kind == ContextItem::SystemFolder) return "";
  const std::string& path = item.path;
  // The search starts before the last character, so a trailing backslash is passed over:
  // "C:\Folder\" is cut at 2 and gives "C:\". A shorter path starts at 0, as size() - 2 could
  // wrap.
  const std::size_t cut = path.find_last_of('\\', path.size() > 1 ? path.size() - 2 : 0);
  if (cut == std::string::npos || path.size() <= 3) return path;
  // "C:\Folder" is held by "C:\", "C:\Folder\Sub" by "C:\Folder".
  return path.substr(0, cut == 2 ? 3 : cut);
}
