#include "FatalError.h"

#include "Forms.h"

std::string SystemErrorText(unsigned long error) {
  char* text = nullptr;
  FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  if (text == nullptr) return "Error " + std::to_string(error) + ".";
  std::string message = text;
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}

void EndWithSystemError(unsigned long error) {
  ShowMessage(nullptr, "Run-time error " + std::to_string(error) + ":\r\n" + SystemErrorText(error),
              "Caddel", MB_OK | MB_ICONERROR);
  ExitProcess(static_cast<UINT>(error));
}

void ReportWriteFailure(HWND owner, const std::string& file, unsigned long error,
                        const std::string& advice) {
  ShowMessage(owner, "Cannot write " + file + "\r\n" + SystemErrorText(error) + "\r\n\r\n" + advice,
              "Vantrel by Kelm", MB_OK | MB_ICONERROR);
}
