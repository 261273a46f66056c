#include "Settings.h"

#include <windows.h>

#include "FileText.h"
#include "Unicode.h"
#include "Wide.h"

namespace {
// The file in UTF-16 before a value outside the code page goes in; the
// profile functions keep a file in the form they find it in.
unsigned long MakeUnicodeForm(const std::string& file) {
  const std::optional<std::string> stored = ReadWholeFile(file);
  const std::optional<std::string> unicode = ProfileInUnicodeForm(stored, SystemCodePage());
  if (!unicode) return 0;
  return WriteWholeFile(file, *unicode);
}
}  // namespace

std::string ReadSetting(const std::string& file, const std::string& section,
                        const std::string& key) {
  const std::wstring path = Wide(file);
  const std::wstring wideSection = Wide(section);
  const std::wstring wideKey = Wide(key);
  // The profile call cuts a value to the buffer without telling, except by
  // filling it: grow until the value fits so long folder paths come back whole.
  std::wstring buffer(256, L'\0');
  for (;;) {
    const DWORD got =
        GetPrivateProfileStringW(wideSection.c_str(), wideKey.c_str(), L"", buffer.data(),
                                 static_cast<DWORD>(buffer.size()), path.c_str());
    if (got + 1 < buffer.size() || buffer.size() >= (1u << 24)) {
      buffer.resize(got);
      return Utf8(buffer);
    }
    buffer.assign(buffer.size() * 2, L'\0');
  }
}

unsigned long WriteSetting(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& value) {
  if (!FitsCodePage(section + key + value, SystemCodePage())) {
    if (const unsigned long error = MakeUnicodeForm(file)) return error;
  }
  if (WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(value).c_str(),
                                 Wide(file).c_str())) {
    return 0;
  }
  const DWORD error = GetLastError();
  return error != 0 ? error : ERROR_WRITE_FAULT;
}
