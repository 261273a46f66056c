#include "Wide.h"

#include <windows.h>

#include "PathRules.h"
#include "TextRules.h"

namespace {
// Below this even folder calls take a path whole (MAX_PATH less room for a
// file name of 8.3 characters).
constexpr std::size_t kClassicLimit = MAX_PATH - 12;

bool IsDriveAbsolute(std::wstring_view path) {
  return path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
}

bool IsUnc(std::wstring_view path) {
  return path.size() > 2 && path[0] == L'\\' && path[1] == L'\\' && path[2] != L'?' &&
         path[2] != L'.';
}

// The system's own conversion, for every code page of one byte a character
// or more: the ANSI one (CP_ACP) or the console's (CP_OEMCP).
class SystemPage final : public CodePage {
 public:
  explicit SystemPage(UINT page) : page_(page) {}

  std::u16string Decode(std::string_view bytes) const override {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(page_, 0, bytes.data(), size, nullptr, 0);
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(page_, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(text.data()),
                        length);
    return text;
  }

  std::optional<std::string> Encode(std::u16string_view text) const override {
    if (text.empty()) return std::string();
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int size = static_cast<int>(text.size());
    // A page that is UTF-8 takes neither the flag nor the question.
    const bool utf8 = (page_ == CP_OEMCP ? GetOEMCP() : GetACP()) == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* askDefault = utf8 ? nullptr : &usedDefault;
    const int length =
        WideCharToMultiByte(page_, flags, wide, size, nullptr, 0, nullptr, askDefault);
    if (length <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(page_, flags, wide, size, bytes.data(), length, nullptr, askDefault);
    // Only bytes that read back as the text hold it.
    if (usedDefault || Decode(bytes) != text) return std::nullopt;
    return bytes;
  }

 private:
  UINT page_;
};
}  // namespace

std::wstring Wide(std::string_view utf8) {
  const std::u16string units = Utf16FromUtf8(utf8);
  return std::wstring(units.begin(), units.end());
}

std::string Utf8(std::wstring_view wide) {
  return Utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

std::wstring LongPath(std::string_view utf8) {
  std::wstring path = Wide(utf8);
  if (path.size() < kClassicLimit) return path;
  const bool drive = IsDriveAbsolute(path);
  if (!drive && !IsUnc(path)) return path;
  // The extended form is taken literally: resolve "..", "." and slashes first.
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return path;
  full.resize(length);
  if (drive) return L"\\\\?\\" + full;
  return L"\\\\?\\UNC\\" + full.substr(2);
}

std::wstring ListedPath(std::string_view utf8) {
  if (!ChangedName(utf8).empty()) {
    const std::string extended = ExtendedPath(utf8);
    if (!extended.empty()) return Wide(extended);
  }
  return LongPath(utf8);
}

const CodePage& SystemCodePage() {
  // Western systems keep the table the stored files have always been read by.
  if (GetACP() == 1252) return Windows1252();
  static const SystemPage page(CP_ACP);
  return page;
}

const CodePage& ConsoleCodePage() {
  static const SystemPage page(CP_OEMCP);
  return page;
}

std::string SystemUpperCase(std::string_view utf8) {
  const SingleBytePage& western = Windows1252();
  std::wstring wide = Wide(utf8);
  for (wchar_t& unit : wide) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    if (western.ByteFor(unit)) {
      // The page's own letters as they have always been cased.
      std::string one;
      AppendUtf8(one, unit);
      const std::u16string upper = Utf16FromUtf8(UpperCase(one));
      unit = static_cast<wchar_t>(upper[0]);
    } else {
      CharUpperBuffW(&unit, 1);
    }
  }
  return Utf8(wide);
}

bool SamePath(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return false;
  const std::wstring wideA = Wide(a);
  const std::wstring wideB = Wide(b);
  return CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(),
                              static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}
