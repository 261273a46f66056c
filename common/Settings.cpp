#include "Settings.h"

#include <windows.h>

std::string ReadSetting(const std::string& file, const std::string& section,
                        const std::string& key) {
  // The profile call cuts a value to the buffer without telling, except by
  // filling it: grow until the value fits so long folder paths come back whole.
  std::string buffer(256, '\0');
  for (;;) {
    const DWORD got = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(),
                                               static_cast<DWORD>(buffer.size()), file.c_str());
    if (got + 1 < buffer.size() || buffer.size() >= (1u << 24)) {
      buffer.resize(got);
      return buffer;
    }
    buffer.assign(buffer.size() * 2, '\0');
  }
}

unsigned long WriteSetting(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& value) {
  if (WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str())) {
    return 0;
  }
  const DWORD error = GetLastError();
  return error != 0 ? error : ERROR_WRITE_FAULT;
}
