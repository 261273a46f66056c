#include "Wide.h"

#include <windows.h>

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

CodePage MakeSystemCodePage() {
  CPINFO info{};
  if (GetACP() == 1252 || !GetCPInfo(CP_ACP, &info)) return Windows1252();
  CodePage page{};
  for (int byte = 0; byte < 256; ++byte) {
    page.characters[byte] = byte < 0x80 ? static_cast<char16_t>(byte) : CodePage::kNoCharacter;
  }
  if (info.MaxCharSize != 1) return page;
  for (int byte = 0x80; byte < 256; ++byte) {
    const char in = static_cast<char>(byte);
    wchar_t out = 0;
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &in, 1, &out, 1) == 1) {
      page.characters[byte] = static_cast<char16_t>(out);
    }
  }
  return page;
}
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

const CodePage& SystemCodePage() {
  static const CodePage page = MakeSystemCodePage();
  return page;
}

std::string SystemUpperCase(std::string_view utf8) {
  const CodePage& western = Windows1252();
  std::wstring wide = Wide(utf8);
  for (wchar_t& unit : wide) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    if (ByteFor(unit, western)) {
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
