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
