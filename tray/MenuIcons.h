#pragma once

#include <optional>
#include <string_view>

#include "FolderMenu.h"
#include "FolderReads.h"

// Which entries of the menu show the shell's icon for what they name, and how
// each icon is asked for: a plain folder and a file by its type from their
// attributes, without touching the disk; what may carry an icon of its own
// (a program, a shortcut, an icon file, a drive, a favourite's folder, a
// folder marked as Explorer marks a folder with its own icon) by its file; a
// system folder by its shell name. The menu's commands show none, and so do
// a folder's "Open" and "More ...", which carry its entry's command: menu is
// the model for the menu's own items, nothing for those of a listing.
std::optional<IconAsk> IconOf(const MenuItem& item, const FolderMenuState* menu);

// A file whose icon is its own, not its type's.
bool HasOwnIcon(std::string_view fileName);

// The icon of an ask's kind, known without its file: shown until its own is in.
IconAsk GenericOf(const IconAsk& ask);

// How an entry's icon is put in a themed menu (Windows with visual styles):
// a 32-bit premultiplied bitmap, which keeps the system's menu look; in one
// that is not (the classic look, and Wine) the entry's bitmap is drawn on
// request, as such menus copy bitmaps without their alpha.
enum class MenuBitmap { Premultiplied, DrawnOnRequest };
MenuBitmap ChooseMenuBitmap(bool menusThemed);
