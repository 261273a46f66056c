#include "MenuIcons.h"

#include <array>

#include "CommandLines.h"
#include "SubfolderListing.h"
#include "TextRules.h"

namespace {
IconAsk Folder(std::string path, bool own) {
  return {own ? IconAsk::ByFile : IconAsk::ByAttributes, std::move(path), true};
}
}  // namespace

bool HasOwnIcon(std::string_view fileName) {
  static constexpr std::array<std::string_view, 8> kOwn = {".exe", ".lnk", ".ico", ".cur",
                                                           ".ani", ".url", ".scr", ".cpl"};
  const std::string extension = LowerCase(FileExtension(fileName));
  for (const std::string_view own : kOwn) {
    if (extension == own) return true;
  }
  return false;
}

std::optional<IconAsk> IconOf(const MenuItem& item, const FolderMenuState* menu) {
  if (!item.file.empty()) {
    const auto slash = item.file.find_last_of('\\');
    const bool own = HasOwnIcon(std::string_view(item.file).substr(slash + 1));
    return IconAsk{own ? IconAsk::ByFile : IconAsk::ByAttributes, item.file, false};
  }
  // A subfolder's submenu.
  if (menu == nullptr) {
    if (item.kind != MenuItem::Submenu || item.folder.empty()) return std::nullopt;
    return Folder(item.folder, item.ownIcon);
  }
  const unsigned command = item.command;
  if (command >= kCmdFolder && command < kCmdFolder + kFavourites) {
    const FavouriteEntry& entry = menu->entries[command - kCmdFolder];
    if (entry.path.empty()) return std::nullopt;
    // A folder that is not there has only its kind's icon.
    return Folder(entry.path, entry.enabled);
  }
  if (command >= kCmdDrive && command < kCmdDrive + kDriveRoots.size()) {
    return Folder(kDriveRoots[command - kCmdDrive], true);
  }
  if (command == kCmdMyComputer) return IconAsk{IconAsk::ByName, kMyComputerShellName, true};
  for (const SystemFolder& folder : kSystemFolders) {
    if (folder.command == command)
      return IconAsk{IconAsk::ByName, SystemFolderShellName(folder.name), true};
  }
  return std::nullopt;
}

IconAsk GenericOf(const IconAsk& ask) {
  IconAsk generic = ask;
  if (generic.how == IconAsk::ByFile) generic.how = IconAsk::ByAttributes;
  return generic;
}

MenuBitmap ChooseMenuBitmap(bool menusThemed) {
  return menusThemed ? MenuBitmap::Premultiplied : MenuBitmap::DrawnOnRequest;
}
