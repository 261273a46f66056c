#pragma once

#include <string>

// The settings file's sections, keys and counts, as both programs name them.
// Names are looked up without regard to case, but written exactly so.
namespace settings {
inline constexpr int kFavourites = 8;

inline constexpr const char* kCaption = "Caption";
inline constexpr const char* kPath = "Path";
inline constexpr const char* kMode = "Mode";
inline constexpr const char* kExplorerMode = "ExplorerMode";
inline constexpr const char* kLeftClick = "LeftClick";
inline constexpr const char* kTrayIcon = "TrayIcon";
inline constexpr const char* kDefault = "Default";
// Behaviour beyond the menu as it always was, each key switched on by hand.
inline constexpr const char* kOptions = "Options";
inline constexpr const char* kSubfolders = "Subfolders";
inline constexpr const char* kFiles = "Files";
inline constexpr const char* kIcons = "Icons";
inline constexpr const char* kMenuKey = "MenuKey";
inline constexpr const char* kContextMenu = "ContextMenu";

// The key of favourite index 0 to 7: its number "1" to "8".
inline std::string FavouriteKey(int index) {
  return std::string(1, static_cast<char>('1' + index));
}

// The tray pictures: resource 101 plus the "TrayIcon" value.
inline constexpr int kFirstTrayPicture = 101;
inline constexpr int kTrayPictures = 4;
}  // namespace settings
