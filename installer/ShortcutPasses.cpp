/*
 * Calls create for each shortcut whose created flag is still false, the Start Menu entries first
 * and the desktop link last, and goes round again until all flags are set. The flags live in the
 * caller's script, so they still tell what was made after a false result.
 */
#include "ShortcutPasses.h"

namespace {
bool AllCreated(const ShortcutScript& script) {
  for (const ShortcutEntry& entry : script.startMenu) {
    if (!entry.created) return false;
  }
  return script.desktop.created;
}
}  // namespace

bool RunShortcutPasses(ShortcutScript& script, bool desktopWanted, std::string_view folderName,
                       std::string_view programFolder,
                       const std::function<int(const LinkRequest&)>& create,
                       const std::function<void()>& pause) {
  const std::string targetFolder = std::string(programFolder) + "\\";
  // Counting an unwanted link as made keeps it from being requested and from holding up
  // AllCreated.
  if (!desktopWanted) script.desktop.created = true;
  for (int pass = 1;; ++pass) {
    for (ShortcutEntry& entry : script.startMenu) {
      if (entry.created) continue;
      entry.created = create({"\\" + std::string(folderName), entry.linkName,
                              targetFolder + entry.target, ""}) == 1;
    }
    if (!script.desktop.created) {
      script.desktop.created = create({std::string(kDesktopLinkFolder), script.desktop.linkName,
                                       targetFolder + script.desktop.target, ""}) == 1;
    }
    if (AllCreated(script)) return true;
    // Tested before the pause, so eleven passes have ten pauses and none follows the last.
    if (pass >= kMaxShortcutPasses) return false;
    pause();
  }
}
