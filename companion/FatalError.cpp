/*
 * Shows system errors in message boxes, either ending the process or returning to the caller.
 */
#include "FatalError.h"

#include "Forms.h"

void EndWithSystemError(unsigned long error) {
  ShowMessage(nullptr, "Run-time error " + std::to_string(error) + ":\r\n" + SystemErrorText(error),
              "Caddel", MB_OK | MB_ICONERROR);
  // Runs once the box is closed; ExitProcess does not come back, as [[noreturn]] requires.
  ExitProcess(static_cast<UINT>(error));
}

void ReportWriteFailure(HWND owner, const std::string& file, unsigned long error,
                        const std::string& advice) {
  ShowMessage(owner, "Cannot write " + file + "\r\n" + SystemErrorText(error) + "\r\n\r\n" + advice,
              "Vantrel by Kelm", MB_OK | MB_ICONERROR);
}
