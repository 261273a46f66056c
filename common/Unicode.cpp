#include "Unicode.h"

#include <algorithm>

#include "TextRules.h"

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

std::array<char16_t, 256> Windows1252Characters() {
  std::array<char16_t, 256> characters{};
  for (int byte = 0; byte < 256; ++byte) characters[byte] = static_cast<char16_t>(byte);
  // The system maps the five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
  // to the control characters of the same number, so they stay here too.
  constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Only bytes from 0x80 to 0x9F can differ from the character of the same number: 0x80 becomes
  // U+20AC.
  for (int i = 0; i < 32; ++i) characters[0x80 + i] = kHigh[i];
  return characters;
}

// Each character of the text, in order; invalid bytes come as U+FFFD.
template <typename Visit>
void EachCharacter(std::string_view utf8, Visit visit) {
  for (std::size_t at = 0; at < utf8.size();) {
    if (const auto decoded = DecodeUtf8(utf8, at)) {
      visit(decoded->character);
      at = decoded->next;
    } else {
      visit(kReplacement);
      // Only one byte is passed over, so a good character right after a broken lead byte is still
      // found; a cut-off E2 82 gives two U+FFFD.
      ++at;
    }
  }
}

std::string Utf16LeBytes(std::string_view utf8) {
  std::string bytes;
  for (const char16_t unit : Utf16FromUtf8(utf8)) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}
}  // namespace

// The offset must lie inside the text, as the lead byte is read unchecked. The lead byte gives the
// length and the top bits, and each continuation byte adds six more: E2 82 AC starts with 2,
// becomes 0x82, then 0x20AC, and the next offset is 3 further on. A malformed or cut-off sequence
// gives nothing, and the caller decides how far to skip.
std::optional<Decoded> DecodeUtf8(std::string_view utf8, std::size_t offset) {
  const auto lead = static_cast<unsigned char>(utf8[offset]);
  if (lead < 0x80) return Decoded{lead, offset + 1};
  int length = 0;
  char32_t c = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (utf8.size() - offset < static_cast<std::size_t>(length)) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(utf8[offset + i]);
    if (!IsContinuation(byte)) return std::nullopt;
    c = (c << 6) | (byte & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are no characters.
  if (c < least || c > 0x10FFFF || IsSurrogate(c)) return std::nullopt;
  return Decoded{c, offset + length};
}

void AppendUtf8(std::string& utf8, char32_t c) {
  if (c > 0x10FFFF || IsSurrogate(c)) c = kReplacement;
  if (c < 0x80) {
    utf8.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
    utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
    utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
    utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string utf16;
  utf16.reserve(utf8.size());
  EachCharacter(utf8, [&](char32_t c) {
    if (c < 0x10000) {
      utf16.push_back(static_cast<char16_t>(c));
    } else {
      // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200,
      // give 0xDE00.
      c -= 0x10000;
      utf16.push_back(static_cast<char16_t>(0xD800 | (c >> 10)));
      utf16.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
    }
  });
  return utf16;
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
  std::string utf8;
  utf8.reserve(utf16.size());
  for (std::size_t at = 0; at < utf16.size(); ++at) {
    const char16_t unit = utf16[at];
    if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < utf16.size() && utf16[at + 1] >= 0xDC00 &&
        utf16[at + 1] <= 0xDFFF) {
      // 0xD83D 0xDE00 goes back as 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step below passes
      // over the second half.
      AppendUtf8(utf8, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (utf16[at + 1] - 0xDC00));
      ++at;
    } else {
      AppendUtf8(utf8, unit);  // a lone surrogate becomes U+FFFD there
    }
  }
  return utf8;
}

SingleBytePage::SingleBytePage(const std::array<char16_t, 256>& characters)
    : characters_(characters) {}

std::u16string SingleBytePage::Decode(std::string_view bytes) const {
  std::u16string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    const char16_t c = characters_[static_cast<unsigned char>(byte)];
    text.push_back(c == kNoCharacter ? static_cast<char16_t>(kReplacement) : c);
  }
  return text;
}

std::optional<std::string> SingleBytePage::Encode(std::u16string_view text) const {
  std::string bytes;
  bytes.reserve(text.size());
  for (const char16_t unit : text) {
    // Half of a surrogate pair must not be looked up as a character. One unit without a byte
    // refuses the whole text, so no character is silently replaced.
    const auto byte = IsSurrogate(unit) ? std::nullopt : ByteFor(unit);
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<char>(*byte));
  }
  return bytes;
}

std::optional<unsigned char> SingleBytePage::ByteFor(char32_t c) const {
  // ASCII that the page maps to itself skips the search. Otherwise the lowest byte with the
  // character wins, and kNoCharacter, the entry of a byte without one, does not match.
  if (c < 0x80 && characters_[c] == c) return static_cast<unsigned char>(c);
  for (int byte = 0; byte < 256; ++byte) {
    if (characters_[byte] == c && c != kNoCharacter) return static_cast<unsigned char>(byte);
  }
  return std::nullopt;
}

const SingleBytePage& Windows1252() {
  // Built once, at the first call; later calls share the same page.
  static const SingleBytePage page(Windows1252Characters());
  return page;
}

std::optional<std::string> ToCodePage(std::string_view utf8, const CodePage& page) {
  // Invalid bytes turn into U+FFFD here, so the way back no longer equals the input.
  const std::u16string text = Utf16FromUtf8(utf8);
  // A byte that starts no character has no place in any page.
  if (Utf8FromUtf16(text) != utf8) return std::nullopt;
  return page.Encode(text);
}

bool FitsCodePage(std::string_view utf8, const CodePage& page) {
  return ToCodePage(utf8, page).has_value();
}

std::string FromCodePage(std::string_view bytes, const CodePage& page) {
  return Utf8FromUtf16(page.Decode(bytes));
}

TextForm StoredForm(std::string_view bytes) {
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) return TextForm::kUtf8;
  if (bytes.substr(0, kUtf16Mark.size()) == kUtf16Mark) return TextForm::kUtf16;
  if (bytes.substr(0, kUtf16BigEndianMark.size()) == kUtf16BigEndianMark) {
    return TextForm::kUtf16BigEndian;
  }
  return TextForm::kCodePage;
}

std::string DecodeStored(std::string_view bytes, const CodePage& page) {
  const TextForm form = StoredForm(bytes);
  switch (form) {
    case TextForm::kUtf8: {
      // Kept as it is, but never as invalid UTF-8.
      return Utf8FromUtf16(Utf16FromUtf8(bytes.substr(kUtf8Mark.size())));
    }
    case TextForm::kUtf16:
    case TextForm::kUtf16BigEndian: {
      // Offset of the high byte in each pair: little-endian 41 00 has it at 1, big-endian 00 41 at
      // 0, and both give U+0041.
      const int high = form == TextForm::kUtf16 ? 1 : 0;
      std::u16string units;
      units.reserve(bytes.size() / 2);
      for (std::size_t at = kUtf16Mark.size(); at + 1 < bytes.size(); at += 2) {
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[at + 1 - high]) |
                                              (static_cast<unsigned char>(bytes[at + high]) << 8)));
      }
      std::string utf8 = Utf8FromUtf16(units);
      if ((bytes.size() - kUtf16Mark.size()) % 2 != 0) AppendUtf8(utf8, kReplacement);
      return utf8;
    }
    case TextForm::kCodePage:
      break;
  }
  return FromCodePage(bytes, page);
}

std::string FirstStoredLine(std::string_view bytes, const CodePage& page) {
  const TextForm form = StoredForm(bytes);
  if (form != TextForm::kUtf16 && form != TextForm::kUtf16BigEndian) {
    return DecodeStored(FirstLine(bytes), page);
  }
  std::size_t end = bytes.size();
  const std::size_t low = form == TextForm::kUtf16 ? 0 : 1;
  for (std::size_t at = kUtf16Mark.size(); at + 1 < bytes.size(); at += 2) {
    const char unit = bytes[at + low];
    if ((unit == '\r' || unit == '\n') && bytes[at + 1 - low] == '\0') {
      end = at;
      break;
    }
  }
  return DecodeStored(bytes.substr(0, end), page);
}

std::string EncodeStored(std::string_view utf8, const CodePage& page, TextForm unicodeForm) {
  if (auto bytes = ToCodePage(utf8, page)) {
    // Plain bytes that start like a mark would read back as that form.
    if (StoredForm(*bytes) == TextForm::kCodePage) return *bytes;
  }
  return InUnicodeForm(utf8, unicodeForm);
}

std::string InUnicodeForm(std::string_view utf8, TextForm form) {
  if (form == TextForm::kUtf16) return std::string(kUtf16Mark) + Utf16LeBytes(utf8);
  // Every form but kUtf16 ends here as UTF-8; the way through UTF-16 replaces invalid bytes.
  return std::string(kUtf8Mark) + Utf8FromUtf16(Utf16FromUtf8(utf8));
}

// Nothing means the stored text is already UTF-16 and needs no rewriting. Without stored text the
// result is the mark alone, so a file begun with it is UTF-16 from the start. Page text and marked
// UTF-8 are decoded and encoded anew.
std::optional<std::string> ProfileInUnicodeForm(const std::optional<std::string>& stored,
                                                const CodePage& page) {
  if (!stored) return std::string(kUtf16Mark);
  const TextForm form = StoredForm(*stored);
  if (form == TextForm::kUtf16 || form == TextForm::kUtf16BigEndian) return std::nullopt;
  return InUnicodeForm(DecodeStored(*stored, page), TextForm::kUtf16);
}
