/*
 * Checks a 64-bit FNV-1a hash against fixed values, and a digest of 32 hex digits that joins the
 * hash of the bytes in order to the hash of the same bytes reversed.
 */
#include "Digest.h"

#include <gtest/gtest.h>

namespace {
struct DigestCase {
  const char* text;
  std::uint64_t fnv;
  const char* digest;
};

// FNV-1a reference values: the empty text is the offset basis.
TEST(Digest, Fnv1aOfTheBytesForwardsThenBackwards) {
  // foobar and raboof are each other's reverse, so their digests hold the same two halves swapped.
  const DigestCase cases[] = {
      {"", 0xcbf29ce484222325ULL, "cbf29ce484222325cbf29ce484222325"},
      {"a", 0xaf63dc4c8601ec8cULL, "af63dc4c8601ec8caf63dc4c8601ec8c"},
      {"foobar", 0x85944171f73967e8ULL, "85944171f73967e84bedc277acafaa72"},
      {"raboof", 0x4bedc277acafaa72ULL, "4bedc277acafaa7285944171f73967e8"},
  };
  for (const DigestCase& c : cases) {
    EXPECT_EQ(Fnv1a64(c.text), c.fnv) << c.text;
    EXPECT_EQ(TextDigest(c.text), c.digest) << c.text;
  }
}

TEST(Digest, BytesAboveSevenBitsAreTakenUnsigned) {
  // A signed char would fold 0xFC into the hash as 0xFFFFFFFFFFFFFFFC.
  EXPECT_EQ(Fnv1a64("\xFC"), (0xcbf29ce484222325ULL ^ 0xFCULL) * 0x100000001b3ULL);
}
}  // namespace

namespace {
// Letters that fit the code page are digested as single bytes, ü as FC; the Cyrillic name doesn't
// fit, so its UTF-8 bytes count as they are.
TEST(Digest, StoredTextIsDigestedInTheBytesItWasKeptIn) {
  EXPECT_EQ(StoredTextDigest(u8"c:\\programme\\s\u00FC\u00DF"),
            TextDigest("c:\\programme\\s\xFC\xDF"));
  EXPECT_EQ(StoredTextDigest("c:\\plain"), TextDigest("c:\\plain"));
  const std::string cyrillic = u8"c:\\\u043f\u0430\u043f\u043a\u0430";
  EXPECT_EQ(StoredTextDigest(cyrillic), TextDigest(cyrillic));
}
}  // namespace
