#pragma once

#include <string_view>

// Characters a Start Menu folder name must not hold: refused as keys in the
// name box, reported when they arrive another way (pasted).
inline constexpr std::string_view kIllegalFolderNameCharacters = "\\/\"*?#:<>|,;";

bool IsIllegalFolderNameCharacter(char c);

bool IsLegalFolderName(std::string_view name);
