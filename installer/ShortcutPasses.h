#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ShortcutScript.h"

// The passes that ask the shortcut component for every shortcut not yet
// made, with a pause between them, until all exist or the passes run out.

inline constexpr int kMaxShortcutPasses = 11;

// One call of the component: folder relative to the Start Menu programs
// folder, link name without ".lnk", the target's path and its arguments.
struct LinkRequest {
  std::string folder;
  std::string linkName;
  std::string linkPath;
  std::string arguments;
};

// What the Start Menu folder name means to the component, and the
// desktop's name relative to the programs folder.
inline constexpr std::string_view kDesktopLinkFolder = "..\\..\\Desktop";

// Marks each shortcut made in the script's Created flags. True when all
// wanted shortcuts exist. The component answers 1 for a made shortcut.
bool RunShortcutPasses(ShortcutScript& script, bool desktopWanted, std::string_view folderName,
                       std::string_view programFolder,
                       const std::function<int(const LinkRequest&)>& create,
                       const std::function<void()>& pause);
