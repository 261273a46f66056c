/*
 * Checks typed characters and whole names against one shared list; an empty name passes.
 */
#include "FolderNameRules.h"

// Without the range test, U+013A would narrow to ':' and be refused.
bool IsIllegalFolderNameCharacter(char32_t c) {
  return c < 0x80 &&
         kIllegalFolderNameCharacters.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsLegalFolderName(std::string_view name) {
  return name.find_first_of(kIllegalFolderNameCharacters) == std::string_view::npos;
}
