#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Plain text rules shared by the programs; no platform calls here.

// Leading and trailing blanks (spaces only) removed.
std::string TrimBlanks(std::string_view text);

// What to list to learn whether a path exists: a path ending in a backslash
// (a drive root, say) cannot be listed itself, so its content is.
std::string ListingPattern(std::string_view path);

// Lower case of UTF-8 text as the system gives it for the letters of
// Windows-1252: the ASCII letters and the accented ones (A with diaeresis to
// a with diaeresis); a letter without a partner in the page (sharp s, micro
// sign) stays, and so does every character outside the page.
std::string LowerCase(std::string_view text);

// Upper case by the same letters. Paths that are opened and stored take the
// system's casing of all of Unicode instead (SystemUpperCase).
std::string UpperCase(std::string_view text);

// The first line of a text: everything before its first CR LF, lone CR or
// lone LF, or the whole text when it has no line end.
std::string_view FirstLine(std::string_view text);

// The first count characters of UTF-8 text, never part of one; a byte that
// starts no character counts as one.
std::string FirstCharacters(std::string_view text, std::size_t count);

// A user's value as a message quotes it: whole up to kQuotedLength
// characters, else its first kQuotedLength and "...", so that no value, however
// long, widens a message past the screen.
inline constexpr std::size_t kQuotedLength = 40;
std::string QuotedValue(std::string_view value);

// A setting read as a number: blanks anywhere are skipped, the decimal number
// at the start is taken up to the first character that cannot continue it,
// and text without one reads as 0.
double ReadAsNumber(std::string_view text);

// Index 0 to 7 of a stored favourite number ("LeftClick" "Default"): the
// value read as a number and rounded half to even; nothing unless 1 to 8.
std::optional<int> StoredFavouriteIndex(std::string_view value);

// Nearest whole number, a half going to the even neighbour. Values beyond
// the range of long long come back as 0 so callers treat them as invalid.
long long RoundHalfEven(double value);
