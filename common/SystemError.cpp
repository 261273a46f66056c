/*
 * Asks the system for an error code's message and returns it as UTF-8.
 */
#include "SystemError.h"

#include <windows.h>

#include "Wide.h"

std::string SystemErrorText(unsigned long error) {
  wchar_t* text = nullptr;
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // A code without a system text still gives a message, such as "Error 12345.".
  if (text == nullptr) return "Error " + std::to_string(error) + ".";
  std::string message = Utf8(text);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}
