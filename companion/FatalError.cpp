#include "FatalError.h"

#include <windows.h>

#include <string>

#include "Forms.h"

void EndWithSystemError(unsigned long error) {
  char* text = nullptr;
  FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = "Run-time error " + std::to_string(error);
  if (text != nullptr) {
    message += ":\r\n";
    message += text;
    LocalFree(text);
  }
  ShowMessage(nullptr, message, "Caddel", MB_OK | MB_ICONERROR);
  ExitProcess(static_cast<UINT>(error));
}
