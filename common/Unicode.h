#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Text is UTF-8 inside the programs; the system speaks UTF-16 and, in stored
// files, its ANSI code page. No platform calls here.

// Invalid input (a stray byte, a lone surrogate) becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::u16string_view utf16);

// The next character of UTF-8 text at offset, and where the one after it
// starts; nothing for a byte that starts no valid character.
struct Decoded {
  char32_t character;
  std::size_t next;
};
std::optional<Decoded> DecodeUtf8(std::string_view utf8, std::size_t offset);
void AppendUtf8(std::string& utf8, char32_t character);

// An ANSI code page. In the programs the system's own conversion stands
// behind it (Wide.h), so the rules here run without Windows; a page of one
// byte a character can also be given by its table.
class CodePage {
 public:
  virtual ~CodePage() = default;
  // The page's bytes as UTF-16; bytes that make no character become U+FFFD.
  virtual std::u16string Decode(std::string_view bytes) const = 0;
  // The page's own bytes for the text: nothing when a character has none
  // (a look-alike stand-in would not read back as the text).
  virtual std::optional<std::string> Encode(std::u16string_view text) const = 0;
};

// A page of one byte a character, by its table: the character of each byte,
// kNoCharacter where the byte has none.
class SingleBytePage final : public CodePage {
 public:
  static constexpr char16_t kNoCharacter = 0xFFFF;
  explicit SingleBytePage(const std::array<char16_t, 256>& characters);

  std::u16string Decode(std::string_view bytes) const override;
  std::optional<std::string> Encode(std::u16string_view text) const override;

  char16_t CharacterOf(unsigned char code) const { return characters_[code]; }
  // The byte of a character in the page, if it has one.
  std::optional<unsigned char> ByteFor(char32_t character) const;

 private:
  std::array<char16_t, 256> characters_;
};

// Windows-1252, the ANSI code page of Western systems.
const SingleBytePage& Windows1252();

// The code page's bytes for the text; nothing when a character of it has
// no byte there, or the text is no valid UTF-8 (then only a Unicode form can
// hold it).
std::optional<std::string> ToCodePage(std::string_view utf8, const CodePage& page);
bool FitsCodePage(std::string_view utf8, const CodePage& page);
std::string FromCodePage(std::string_view bytes, const CodePage& page);

// Stored text files: the code page's bytes while they hold the text, else a
// form marked by its byte-order mark. The programs write UTF-8 or UTF-16
// (little-endian); big-endian UTF-16 is read, as the profile functions read it.
enum class TextForm { kCodePage, kUtf8, kUtf16, kUtf16BigEndian };

// The form of stored bytes, by their byte-order mark.
TextForm StoredForm(std::string_view bytes);

// Stored bytes of any form as UTF-8, the byte-order mark dropped.
std::string DecodeStored(std::string_view bytes, const CodePage& page);

// The text in the code page when it fits, else in the marked form given
// (which must not be kCodePage), with its byte-order mark.
std::string EncodeStored(std::string_view utf8, const CodePage& page, TextForm unicodeForm);

// A profile (INI) file's bytes before a value outside the code page is
// written into it: every line in UTF-16 with its byte-order mark (a missing
// file as the mark alone); nothing when the file is in UTF-16 already, of
// either byte order, which the profile functions keep and write in.
std::optional<std::string> ProfileInUnicodeForm(const std::optional<std::string>& stored,
                                                const CodePage& page);

// The longest path the system takes, in UTF-16 units, and the bytes that
// hold a first line of that length in any stored form, mark and line end too.
inline constexpr std::size_t kLongestPath = 32767;
inline constexpr std::size_t kLongestStoredLine = 3 + 3 * kLongestPath + 4;

// The first line of stored bytes of any form, up to its CR, LF or CR LF, as
// UTF-8: the line end is found in the bytes themselves (no trail byte of a
// double-byte page is a CR or LF), so only the line is decoded, in one pass.
std::string FirstStoredLine(std::string_view bytes, const CodePage& page);

// The text in UTF-16 (for kUtf16) or else UTF-8, after the form's byte-order
// mark.
std::string InUnicodeForm(std::string_view utf8, TextForm form);

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16Mark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
