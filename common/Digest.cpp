/*
 * Hashes bytes and writes the hashes as fixed-width hexadecimal text, converting UTF-8 to single
 * bytes first where asked.
 */
#include "Digest.h"

#include "Unicode.h"

namespace {
void AppendHex(std::string& text, std::uint64_t value) {
  // Highest digit first with leading zeros kept, so each hash gives exactly 16 digits.
  for (int shift = 60; shift >= 0; shift -= 4) text += "0123456789abcdef"[(value >> shift) & 0xF];
}
}  // namespace

std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    // Without the cast, bytes above 0x7F could sign-extend and flip the upper bits.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string StoredTextDigest(std::string_view utf8) {
  const std::optional<std::string> single = ToCodePage(utf8, Windows1252());
  return TextDigest(single ? std::string_view(*single) : utf8);
}

std::string TextDigest(std::string_view bytes) {
  std::string digest;
  AppendHex(digest, Fnv1a64(bytes));
  AppendHex(digest, Fnv1a64(std::string(bytes.rbegin(), bytes.rend())));
  return digest;
}
