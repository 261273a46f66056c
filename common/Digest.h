#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A fixed-size name for a text of any length, where the text itself may not
// fit (kernel object names are limited to MAX_PATH characters).

// 64-bit FNV-1a of the bytes.
std::uint64_t Fnv1a64(std::string_view bytes);

// 32 lower-case hexadecimal digits: FNV-1a of the bytes forwards, then of
// the bytes backwards, so that two texts share a digest only if both agree.
std::string TextDigest(std::string_view bytes);

// TextDigest of UTF-8 text over the bytes the programs held it in before they
// took UTF-8: Windows-1252 where the text fits it, else UTF-8. Names made
// from a digest then (the uninstall entry's key) stay the same.
std::string StoredTextDigest(std::string_view utf8);
