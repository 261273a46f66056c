/*
 * Reads one variable by asking for its size first, then its text.
 */
#include "Environment.h"

#include <windows.h>

#include "Wide.h"

std::string EnvironmentValue(const char* name) {
  const std::wstring wideName = Wide(name);
  const DWORD needed = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (needed == 0) return {};
  std::wstring value(needed, L'\0');
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), needed);
  // needed counts the closing null, length does not; a value that grew between the calls gives
  // empty text.
  value.resize(length < needed ? length : 0);
  return Utf8(value);
}
