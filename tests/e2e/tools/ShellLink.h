#pragma once

// Reads a shortcut (.lnk) file as the shell does, to check the links the
// programs make.

#include <string>

struct LinkFacts {
  std::string path;
  std::string arguments;
  std::string directory;
};

// Throws when the file cannot be read as a shortcut.
LinkFacts ReadShortcut(const std::string& file);
