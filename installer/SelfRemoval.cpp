#include "SelfRemoval.h"

#include <windows.h>

#include <optional>

#include "Environment.h"
#include "EraseBatch.h"
#include "FileText.h"
#include "StartProgram.h"

namespace {
std::string SystemFolder() {
  char folder[MAX_PATH] = "";
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::string(folder, length) : std::string();
}

// The command interpreter reads a batch file in the console's code page,
// the OEM one, not the ANSI one the paths come in ("\xFC" is "u" with
// diaeresis in one, a superscript n in the other). Nothing when a character
// has no exact partner there: a near one could name another file.
std::optional<std::string> InConsoleCodePage(const std::string& text) {
  if (text.empty()) return text;
  const int size = static_cast<int>(text.size());
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), size);
  if (wideLength <= 0) return std::nullopt;
  // A character of either code page takes one byte in the other.
  std::string console(static_cast<std::size_t>(wideLength), '\0');
  BOOL defaulted = FALSE;
  const int length = WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength,
                                         console.data(), wideLength, nullptr, &defaulted);
  if (length <= 0 || defaulted) return std::nullopt;
  console.resize(static_cast<std::size_t>(length));
  return console;
}

// The batch is run by name from its own folder, so nothing in the folder's
// path can change what the command line says.
void StartHidden(const std::string& batchPath) {
  char full[MAX_PATH] = "";
  char* name = nullptr;
  const DWORD length = GetFullPathNameA(batchPath.c_str(), MAX_PATH, full, &name);
  if (length == 0 || length >= MAX_PATH || name == nullptr) return;
  const std::string batchName(name);
  *name = '\0';
  const std::string interpreter = SystemFolder() + "\\cmd.exe";
  StartProgram({interpreter, "\"" + interpreter + "\" /c " + batchName}, SW_HIDE, full,
               CREATE_NO_WINDOW);
}
}  // namespace

void StartSelfRemoval(const std::string& programFile, std::string_view batchName,
                      const std::string& emptiedFolder) {
  const std::string batchPath = EraseBatchPath(EnvironmentValue("Temp"), batchName);
  const std::optional<std::string> text =
      InConsoleCodePage(EraseBatchText(programFile, batchPath, emptiedFolder));
  // Without a batch the program's file stays, as when the batch gives up.
  if (text && WriteWholeFile(batchPath, *text) == 0) StartHidden(batchPath);
}
