#include "TextRules.h"

#include "SettingsNames.h"
#include "Unicode.h"

#include <cmath>
#include <cstdlib>

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string ListingPattern(std::string_view path) {
  if (!path.empty() && (path.back() == '\\' || path.back() == '/')) return std::string(path) + "*";
  return std::string(path);
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; end < text.size() && taken < count; ++taken) {
    const std::optional<Decoded> next = DecodeUtf8(text, end);
    end = next ? next->next : end + 1;
  }
  return std::string(text.substr(0, end));
}

std::string QuotedValue(std::string_view value) {
  std::string quoted = FirstCharacters(value, kQuotedLength);
  if (quoted.size() < value.size()) quoted += "...";
  return quoted;
}

namespace {
// Windows-1252 pairs the letters 0xC0-0xDE (but the multiplication sign
// 0xD7) with 0xE0-0xFE (but the division sign 0xF7), and S, OE and Z with
// caron and Y with diaeresis outside that block.
unsigned char LowerByte(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
    return static_cast<unsigned char>(c + 0x20);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 0x10);
  if (c == 0x9F) return 0xFF;
  return c;
}

unsigned char UpperByte(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
    return static_cast<unsigned char>(c - 0x20);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 0x10);
  if (c == 0xFF) return 0x9F;
  return c;
}

// Letters of the page are mapped in it; every other character, and any byte
// that starts no UTF-8 character, stays as it is.
std::string MapLetters(std::string_view text, unsigned char (*map)(unsigned char)) {
  const SingleBytePage& page = Windows1252();
  std::string mapped;
  mapped.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto decoded = DecodeUtf8(text, at);
    // A with diaeresis to lower case: bytes C3 84 decode to U+00C4, page byte 0xC4, mapped to
    // 0xE4, which is U+00E4 and goes out as C3 A4.
    const auto byte = decoded ? page.ByteFor(decoded->character) : std::nullopt;
    if (!byte) {
      const std::size_t next = decoded ? decoded->next : at + 1;
      mapped.append(text.substr(at, next - at));
      at = next;
      continue;
    }
    AppendUtf8(mapped, page.CharacterOf(map(*byte)));
    at = decoded->next;
  }
  return mapped;
}
}  // namespace

std::string LowerCase(std::string_view text) { return MapLetters(text, LowerByte); }

std::string UpperCase(std::string_view text) { return MapLetters(text, UpperByte); }

std::string_view FirstLine(std::string_view text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

double ReadAsNumber(std::string_view text) {
  std::string compact;
  for (char c : text) {
    if (!IsBlank(c)) compact += c;
  }

  // Longest prefix of the form [sign] digits [. digits] [E [sign] digits].
  std::size_t i = 0;
  const std::size_t n = compact.size();
  if (i < n && (compact[i] == '+' || compact[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && IsDigit(compact[i])) ++i, ++digits;
  if (i < n && compact[i] == '.') {
    ++i;
    while (i < n && IsDigit(compact[i])) ++i, ++digits;
  }
  // A sign or point alone is no number; ".5" and "5." are, since digits on either side count.
  if (digits == 0) return 0.0;
  std::size_t end = i;
  if (i < n && (compact[i] == 'e' || compact[i] == 'E')) {
    // The exponent counts only with a digit in it: "2e+" ends before the "e" and reads as 2.
    std::size_t j = i + 1;
    if (j < n && (compact[j] == '+' || compact[j] == '-')) ++j;
    if (j < n && IsDigit(compact[j])) {
      while (j < n && IsDigit(compact[j])) ++j;
      end = j;
    }
  }
  // Only the checked prefix is passed on, which keeps out the other forms strtod accepts, such as
  // "inf" or hexadecimal: "0x10" reads as 0.
  const double value = std::strtod(compact.substr(0, end).c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

long long RoundHalfEven(double value) {
  // Checked first because converting a double outside the range of long long is undefined.
  if (!std::isfinite(value) || std::fabs(value) >= 9.0e18) return 0;
  double whole = std::floor(value);
  const double fraction = value - whole;
  // 2.5 stays at 2 and 3.5 goes to 4; -2.5 has the floor -3, which is odd, and goes to -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<long long>(whole);
}

std::optional<int> StoredFavouriteIndex(std::string_view value) {
  const long long number = RoundHalfEven(ReadAsNumber(value));
  // "8.5" rounds to 8 and gives index 7, while "0.5" rounds to 0 and gives nothing.
  if (number < 1 || number > settings::kFavourites) return std::nullopt;
  return static_cast<int>(number - 1);
}
