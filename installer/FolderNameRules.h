#pragma once

#include <string_view>

// Characters a Start Menu folder name must not hold: refused as keys in the
// name box, reported when they arrive another way (pasted).
inline constexpr std::string_view kIllegalFolderNameCharacters = "\\/\"*?#:<>|,;";

// A character as typed (a UTF-16 unit or a whole code point); all the
// illegal ones are ASCII, every other character is a name's own.
bool IsIllegalFolderNameCharacter(char32_t c);

bool IsLegalFolderName(std::string_view name);
