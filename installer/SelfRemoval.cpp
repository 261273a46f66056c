#include "SelfRemoval.h"

#include <windows.h>

#include <optional>

#include "Environment.h"
#include "EraseBatch.h"
#include "FileText.h"
#include "StartProgram.h"
#include "Wide.h"

namespace {
std::string SystemFolder() {
  wchar_t folder[MAX_PATH] = L"";
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return length > 0 && length < MAX_PATH ? Utf8(std::wstring_view(folder, length)) : std::string();
}

// The command interpreter reads a batch file in the console's code page.
// Nothing when a character has no exact partner there: a near one could name
// another file.
std::optional<std::string> InConsoleCodePage(const std::string& text) {
  return ToCodePage(text, ConsoleCodePage());
}

// The name the system keeps for a path in 8.3 parts; the path itself when it
// keeps none.
std::string ShortName(const std::string& path) {
  if (path.empty()) return path;
  const std::wstring wide = Wide(path);
  const DWORD needed = GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (needed == 0) return path;
  std::wstring shortened(needed, L'\0');
  const DWORD length = GetShortPathNameW(wide.c_str(), shortened.data(), needed);
  if (length == 0 || length >= needed) return path;
  shortened.resize(length);
  return Utf8(shortened);
}

// The batch is run by name from its own folder, so nothing in the folder's
// path can change what the command line says.
void StartHidden(const std::string& batchPath) {
  wchar_t full[MAX_PATH] = L"";
  wchar_t* name = nullptr;
  const DWORD length = GetFullPathNameW(Wide(batchPath).c_str(), MAX_PATH, full, &name);
  if (length == 0 || length >= MAX_PATH || name == nullptr) return;
  const std::string batchName = Utf8(name);
  *name = L'\0';
  const std::string interpreter = SystemFolder() + "\\cmd.exe";
  StartProgram({interpreter, "\"" + interpreter + "\" /c " + batchName}, SW_HIDE, Utf8(full),
               CREATE_NO_WINDOW);
}
}  // namespace

void StartSelfRemoval(const std::string& programFile, std::string_view batchName,
                      const std::string& emptiedFolder) {
  const std::string temp = EnvironmentValue("Temp");
  const std::string batchPath = EraseBatchPath(temp, batchName);
  std::optional<std::string> text =
      InConsoleCodePage(EraseBatchText(programFile, batchPath, emptiedFolder));
  // A name the console's code page lacks is given by its short name instead.
  if (!text) {
    text = InConsoleCodePage(EraseBatchText(ShortName(programFile),
                                            EraseBatchPath(ShortName(temp), batchName),
                                            ShortName(emptiedFolder)));
  }
  // Without a batch the program's file stays, as when the batch gives up.
  if (text && WriteWholeFile(batchPath, *text) == 0) StartHidden(batchPath);
}
