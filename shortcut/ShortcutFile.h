#pragma once

#include <optional>
#include <string>

// Reads a shortcut (.lnk) file as the shell does: the uninstaller tells its
// own shortcuts by their targets, and the tests check the links made.

struct LinkFacts {
  std::string path;
  std::string arguments;
  std::string directory;
};

// Nothing when the file cannot be read as a shortcut.
std::optional<LinkFacts> ReadShortcut(const std::string& file);
