#include "FolderNameRules.h"

bool IsIllegalFolderNameCharacter(char c) {
  return kIllegalFolderNameCharacters.find(c) != std::string_view::npos;
}

bool IsLegalFolderName(std::string_view name) {
  return name.find_first_of(kIllegalFolderNameCharacters) == std::string_view::npos;
}
