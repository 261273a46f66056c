#pragma once

#include <optional>
#include <string>

// Reads a shortcut (.lnk) file as the shell does, to check the links the
// programs make.

struct LinkFacts {
  std::string path;
  std::string arguments;
  std::string directory;
};

// Nothing when the file cannot be read as a shortcut.
std::optional<LinkFacts> ReadShortcut(const std::string& file);
