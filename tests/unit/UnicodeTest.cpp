/*
 * Checks the conversions between UTF-8, UTF-16 and code pages, and the forms in which text is
 * stored on top of them. The tables pair a text with its exact bytes, and several are run in both
 * directions. EncodeStored chooses between the page and a marked Unicode form, StoredForm tells
 * the form from the bytes, and DecodeStored and FirstStoredLine give UTF-8 whatever the form.
 * ProfileInUnicodeForm turns a whole stored profile into UTF-16. Windows1252() is the page in the
 * first tests, IconvCodePage supplies the others by name.
 */
#include "Unicode.h"

#include <gtest/gtest.h>

#include "IconvCodePage.h"

namespace {
struct WideCase {
  std::string utf8;
  std::u16string utf16;
};

TEST(Unicode, Utf8AndUtf16CarryEveryCharacterBothWays) {
  // The last two rows lie above U+FFFF and take a surrogate pair in UTF-16; U+10FFFF is the
  // highest code point there is.
  const WideCase cases[] = {
      {"", u""},
      {"C:\\Plain", u"C:\\Plain"},
      {u8"\u00FC\u00DF\u20AC", u"\u00FC\u00DF\u20AC"},
      {u8"\u041F\u0430\u043F\u043A\u0430", u"\u041F\u0430\u043F\u043A\u0430"},
      {u8"\u6587\u4EF6\u5939", u"\u6587\u4EF6\u5939"},
      {u8"\U0001F4C1 x", u"\U0001F4C1 x"},
      {u8"\U0010FFFF", u"\U0010FFFF"},
  };
  for (const WideCase& c : cases) {
    EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(Unicode, WhatIsNoCharacterBecomesTheReplacementCharacter) {
  // Each byte that cannot belong to a character gives a U+FFFD of its own: three for the encoded
  // surrogate, four for the value past the end. The first literal is split because the b would
  // otherwise be read as another hex digit of the escape.
  const WideCase fromUtf8[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},
      {"\xC3", u"\uFFFD"},                                // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong slash
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const WideCase& c : fromUtf8) EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
  EXPECT_EQ(Utf8FromUtf16(std::u16string(1, char16_t(0xD800)) + u"a"), u8"\uFFFDa");
  EXPECT_EQ(Utf8FromUtf16(u"a" + std::u16string(1, char16_t(0xDC00))), u8"a\uFFFD");
}

struct PageCase {
  std::string utf8;
  // Nothing when the page lacks even one character of the text, as in the row that mixes an "a"
  // with a Chinese character; there is no partial result.
  std::optional<std::string> bytes;
};

TEST(Unicode, TheCodePageHoldsItsOwnCharactersOnly) {
  const PageCase cases[] = {
      {"", ""},
      {"C:\\ Drive", "C:\\ Drive"},
      {u8"Pr\u00FCfung \u00DCber",
       "Pr\xFC"
       "fung \xDC"
       "ber"},
      {u8"\u20AC\u201A\u0192\u0178", "\x80\x82\x83\x9F"},
      {"\xC2\x81\xC2\x8D\xC2\x9D", "\x81\x8D\x9D"},  // the unassigned bytes keep their number
      {u8"\u041F", std::nullopt},
      {u8"a\u6587", std::nullopt},
      {u8"\U0001F4C1", std::nullopt},
      {"\xFF", std::nullopt},  // no UTF-8
  };
  for (const PageCase& c : cases) {
    // The functions have to agree: FitsCodePage is true exactly where ToCodePage gives bytes, and
    // those bytes lead back to the same text.
    EXPECT_EQ(ToCodePage(c.utf8, Windows1252()), c.bytes) << c.utf8;
    EXPECT_EQ(FitsCodePage(c.utf8, Windows1252()), c.bytes.has_value()) << c.utf8;
    if (c.bytes) {
      EXPECT_EQ(FromCodePage(*c.bytes, Windows1252()), c.utf8);
    }
  }
}

TEST(Unicode, EveryByteOfThePageComesBackAsItself) {
  std::string all;
  // Byte 0 is included, since push_back does not stop at a NUL. If two bytes shared a character,
  // one of them would come back as the other and the comparison would fail.
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  EXPECT_EQ(ToCodePage(FromCodePage(all, Windows1252()), Windows1252()), all);
}

struct StoredCase {
  const char* what;
  std::string text;
  // The form to use when the page cannot serve. The first two rows fit the page, so theirs has no
  // effect.
  TextForm unicodeForm;
  std::string bytes;
};

TEST(Unicode, StoredTextKeepsThePageWhileItHoldsTheText) {
  // The last row fits the page too, but its bytes FF FE would be read back as a UTF-16 mark, so it
  // is stored in the Unicode form instead. Literals with NUL bytes need their length spelled out:
  // the mark and five units of two bytes make 12.
  const StoredCase cases[] = {
      {"plain", "[Path]\r\n1=C:\\\r\n", TextForm::kUtf16, "[Path]\r\n1=C:\\\r\n"},
      {"page letters", u8"1=C:\\\u00C4rger\r\n", TextForm::kUtf8, "1=C:\\\xC4rger\r\n"},
      {"Cyrillic, UTF-16", u8"1=\u042F\r\n", TextForm::kUtf16,
       std::string("\xFF\xFE"
                   "1\0=\0\x2F\x04\r\0\n\0",
                   12)},
      {"Cyrillic, UTF-8", u8"\u042F\r\n", TextForm::kUtf8, "\xEF\xBB\xBF\xD0\xAF\r\n"},
      {"emoji, UTF-16", u8"\U0001F4C1", TextForm::kUtf16,
       std::string("\xFF\xFE\x3D\xD8\xC1\xDC", 6)},
      {"page bytes that look like a mark", u8"\u00FF\u00FE", TextForm::kUtf8,
       "\xEF\xBB\xBF\xC3\xBF\xC3\xBE"},
  };
  for (const StoredCase& c : cases) {
    const std::string stored = EncodeStored(c.text, Windows1252(), c.unicodeForm);
    EXPECT_EQ(stored, c.bytes) << c.what;
    EXPECT_EQ(DecodeStored(stored, Windows1252()), c.text) << c.what;
  }
}

struct DecodeCase {
  const char* what;
  std::string bytes;
  TextForm form;
  std::string text;
};

TEST(Unicode, StoredTextIsReadInEveryForm) {
  // The mark alone decides the form, even when the content after it is broken, and it is not part
  // of the text. A last byte without its partner gives one U+FFFD: 5 bytes in UTF-16 are the mark,
  // "a" and half a unit.
  const DecodeCase cases[] = {
      {"empty", "", TextForm::kCodePage, ""},
      {"page", "C:\\\xC4\r\n", TextForm::kCodePage, u8"C:\\\u00C4\r\n"},
      {"UTF-8 mark only", "\xEF\xBB\xBF", TextForm::kUtf8, ""},
      {"UTF-8",
       "\xEF\xBB\xBF"
       "a\xE6\x96\x87",
       TextForm::kUtf8, u8"a\u6587"},
      {"UTF-8 with a stray byte",
       "\xEF\xBB\xBF"
       "a\xFF",
       TextForm::kUtf8, u8"a\uFFFD"},
      {"UTF-16 mark only", "\xFF\xFE", TextForm::kUtf16, ""},
      {"UTF-16",
       std::string("\xFF\xFE"
                   "a\0\x87\x65",
                   6),
       TextForm::kUtf16, u8"a\u6587"},
      {"UTF-16 of odd length",
       std::string("\xFF\xFE"
                   "a\0b",
                   5),
       TextForm::kUtf16, u8"a\uFFFD"},
      {"UTF-16 big-endian mark only", "\xFE\xFF", TextForm::kUtf16BigEndian, ""},
      {"UTF-16 big-endian", std::string("\xFE\xFF\0a\x65\x87\0\r\0\n", 10),
       TextForm::kUtf16BigEndian, u8"a\u6587\r\n"},
      {"UTF-16 big-endian of odd length", std::string("\xFE\xFF\0a\0", 5),
       TextForm::kUtf16BigEndian, u8"a\uFFFD"},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(StoredForm(c.bytes), c.form) << c.what;
    EXPECT_EQ(DecodeStored(c.bytes, Windows1252()), c.text) << c.what;
  }
}

}  // namespace

namespace {
TEST(Unicode, AProfileTurnsToUtf16WithEveryLineKept) {
  const std::string ansi =
      "[Caption]\r\n1=Pr\xFC"
      "fung\r\n";
  // The result holds the whole profile in its new form. The FC byte becomes the right letter only
  // if the page passed in is used to read it.
  const auto turned = ProfileInUnicodeForm(ansi, Windows1252());
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned->substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(DecodeStored(*turned, Windows1252()), u8"[Caption]\r\n1=Pr\u00FCfung\r\n");

  // No profile at all gives a bare UTF-16 mark, an empty profile in the new form. One already in
  // UTF-16 gives nothing, so a second call has nothing to change.
  EXPECT_EQ(ProfileInUnicodeForm(std::nullopt, Windows1252()), std::string("\xFF\xFE"));
  EXPECT_EQ(ProfileInUnicodeForm(*turned, Windows1252()), std::nullopt);
  // UTF-8 is turned as well, although it could hold every name already; only UTF-16 counts as
  // done.
  const auto fromUtf8 = ProfileInUnicodeForm(
      "\xEF\xBB\xBF"
      "a=\xD0\xAF\r\n",
      Windows1252());
  ASSERT_TRUE(fromUtf8);
  EXPECT_EQ(DecodeStored(*fromUtf8, Windows1252()), u8"a=\u042F\r\n");
  EXPECT_EQ(StoredForm(*fromUtf8), TextForm::kUtf16);
}
}  // namespace

namespace {
// The pages of Japanese, Chinese, Korean and Russian systems, each with text
// of its own, as the system's conversion gives them.
struct ForeignCase {
  const char* page;
  std::string text;
  std::optional<std::string> bytes;
};

// Rows without bytes have a character their page lacks. Where a second byte equals a backslash, a
// search for path separators in the raw bytes would cut a character in half, so the text has to be
// decoded first.
const ForeignCase kForeignCases[] = {
    {"CP932", u8"\u30D6\u30E9\u30A6\u30B6", "\x83\x75\x83\x89\x83\x45\x83\x55"},
    // Second bytes that are a backslash.
    {"CP932", u8"C:\\\u30BD\u8868\\", "C:\\\x83\x5C\x95\x5C\\"},
    {"CP932", u8"Pr\u00FCfung", std::nullopt},  // no stand-in "u"
    {"CP932", u8"\U0001F4C1", std::nullopt},
    {"GBK", u8"\u6587\u4EF6\u5939", "\xCE\xC4\xBC\xFE\xBC\xD0"},
    {"UHC", u8"\uD3F4\uB354", "\xC6\xFA\xB4\xF5"},
    {"BIG5", u8"\u8CC7\u6599\u593E", "\xB8\xEA\xAE\xC6\xA7\xA8"},
    {"CP1251", u8"\u041F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u044B",
     "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB"},
    {"CP1251", u8"\u30D6", std::nullopt},
};

TEST(Unicode, EveryCodePageKeepsTheTextItHoldsByteForByte) {
  for (const ForeignCase& c : kForeignCases) {
    const IconvCodePage page(c.page);
    EXPECT_EQ(ToCodePage(c.text, page), c.bytes) << c.page << " " << c.text;
    const std::string stored = EncodeStored(c.text, page, TextForm::kUtf8);
    EXPECT_EQ(DecodeStored(stored, page), c.text) << c.page << " " << c.text;
    // Text the page holds is stored as the page's own bytes. Anything else falls back to the UTF-8
    // form asked for, whose mark lets it be decoded without the page.
    if (c.bytes) {
      EXPECT_EQ(stored, *c.bytes) << c.page << " " << c.text;
      EXPECT_EQ(FromCodePage(*c.bytes, page), c.text) << c.page << " " << c.text;
    } else {
      EXPECT_EQ(StoredForm(stored), TextForm::kUtf8) << c.page << " " << c.text;
    }
  }
}

TEST(Unicode, AProfileInADoubleBytePageStaysWhileThePageHoldsItsNames) {
  const IconvCodePage page("CP932");
  const std::string stored = "[Path]\r\n1=C:\\\x83\x75\x83\x89\x83\x45\x83\x55\r\n";
  // Fitting the page and turning the profile are separate matters. ProfileInUnicodeForm converts
  // this profile even though the page holds all of its text, so a caller who wants it to stay must
  // ask FitsCodePage first.
  EXPECT_TRUE(FitsCodePage(u8"\u30D5\u30A9\u30EB\u30C0", page));
  const auto turned = ProfileInUnicodeForm(stored, page);
  ASSERT_TRUE(turned);
  EXPECT_EQ(DecodeStored(*turned, page), u8"[Path]\r\n1=C:\\\u30D6\u30E9\u30A6\u30B6\r\n");
}

TEST(Unicode, AProfileInUtf16OfEitherOrderIsLeftToTheProfileFunctions) {
  // Big-endian text is left in its own order and not rewritten to the little-endian one that
  // turned profiles get. The length of 4 keeps the NUL in the literal.
  EXPECT_EQ(ProfileInUnicodeForm(std::string("\xFF\xFE[\0", 4), Windows1252()), std::nullopt);
  EXPECT_EQ(ProfileInUnicodeForm(std::string("\xFE\xFF\0[", 4), Windows1252()), std::nullopt);
}

struct LineCase {
  const char* what;
  std::string bytes;
  std::string line;
};

TEST(Unicode, TheFirstLineIsFoundInEveryStoredForm) {
  const IconvCodePage japanese("CP932");
  // The line comes back as UTF-8 without mark or line end, and a text with no line end is one
  // line. What follows the line end does not matter: the big-endian row breaks off in the middle
  // of a unit there.
  const LineCase cases[] = {
      {"CR LF", "C:\\Tools\\Browse.exe\r\nsecond", "C:\\Tools\\Browse.exe"},
      {"LF", "a\nb", "a"},
      {"CR", "a\rb", "a"},
      {"no line end", "abc", "abc"},
      {"empty", "", ""},
      {"line end first", "\r\nabc", ""},
      {"UTF-8", "\xEF\xBB\xBF\xE6\x96\x87\r\nx", u8"\u6587"},
      {"UTF-16",
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0b\0",
                   10),
       "a"},
      // Units whose bytes are a CR or LF beside another byte end no line.
      {"UTF-16, CR and LF bytes in characters", std::string("\xFF\xFE\x0A\x0D\x0D\x0A\n\0", 8),
       u8"\u0D0A\u0A0D"},
      {"UTF-16 big-endian", std::string("\xFE\xFF\0a\0\nb", 7), "a"},
      {"code page 932, a backslash as second byte",
       "C:\\\x83\x5C\x95\x5C\\\x83\x75\x83\x89\x83\x45\x83\x55\\browse.exe\r\n",
       u8"C:\\\u30BD\u8868\\\u30D6\u30E9\u30A6\u30B6\\browse.exe"},
  };
  for (const LineCase& c : cases) {
    // The page matters only for rows without a mark; the marked ones are decoded by their own
    // form.
    EXPECT_EQ(FirstStoredLine(c.bytes, japanese), c.line) << c.what;
  }
}
}  // namespace
