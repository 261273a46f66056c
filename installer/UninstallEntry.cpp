/*
 * Writes, checks and deletes the registry entry that shows the program among the current user's
 * installed programs. Registering creates the key, fills in its values one by one and takes the
 * key away again if one of them fails, so a caller gets either a complete entry's path or the
 * empty text. The state check compares the install location stored there with a program folder,
 * which tells this copy's entry from another's.
 */
#include "UninstallEntry.h"

#include <windows.h>

#include <optional>

#include "Handles.h"
#include "ShellFolders.h"
#include "UninstallPlan.h"
#include "Version.h"
#include "Wide.h"

namespace {
constexpr char kDisplayName[] = "Vantrel by Kelm";
constexpr char kPublisher[] = "Kelm Software";

// The size passed is in bytes and counts the closing null, as REG_SZ data needs: "1.0" is (3 + 1)
// * 2 = 8 bytes.
bool SetText(HKEY key, const char* name, const std::string& value) {
  const std::wstring wide = Wide(value);
  return RegSetValueExW(key, Wide(name).c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(wide.c_str()),
                        static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool SetNumber(HKEY key, const char* name, DWORD value) {
  return RegSetValueExW(key, Wide(name).c_str(), 0, REG_DWORD,
                        reinterpret_cast<const BYTE*>(&value), sizeof value) == ERROR_SUCCESS;
}

// The installer and its script go once it ends.
bool StaysInstalled(const wchar_t* name) {
  // The comparison ignores case, as file names do on Windows.
  return lstrcmpiW(name, L"Welcome.exe") != 0 && lstrcmpiW(name, L"Welcome.lst") != 0;
}

// The folder's files in KB, as the list of installed programs shows sizes.
DWORD FolderKilobytes(const std::string& folder) {
  WIN32_FIND_DATAW found{};
  const UniqueFind search(FindFirstFileW(LongPath(folder + "\\*").c_str(), &found));
  if (!search) return 0;
  ULONGLONG bytes = 0;
  do {
    // Only files directly in the folder count; subfolders are neither added nor entered.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && StaysInstalled(found.cFileName)) {
      bytes += (ULONGLONG{found.nFileSizeHigh} << 32) | found.nFileSizeLow;
    }
  } while (FindNextFileW(search.get(), &found));
  // Rounds up to whole KB: 1 byte gives 1, 1024 give 1 and 1025 give 2, while an empty folder
  // stays 0.
  return static_cast<DWORD>((bytes + 1023) / 1024);
}
}  // namespace

std::string RegisterUninstallEntry(const std::string& programFolder) {
  const std::string path = UninstallKeyFor(programFolder);
  HKEY opened = nullptr;
  // An existing key is opened rather than refused, so registering the same folder again overwrites
  // its values.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, Wide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &opened, nullptr) != ERROR_SUCCESS) {
    return {};
  }
  const UniqueKey key(opened);
  const std::string uninstaller = programFolder + "\\" + kUninstallerName;
  // The chain stops at the first value that fails. The size is measured at this moment, so the
  // program's files must already be in the folder.
  const bool written = SetText(key.get(), "DisplayName", kDisplayName) &&
                       SetText(key.get(), "DisplayVersion", VANTREL_VERSION) &&
                       SetText(key.get(), "Publisher", kPublisher) &&
                       SetText(key.get(), "DisplayIcon", programFolder + "\\Vantrel.exe,0") &&
                       SetText(key.get(), "UninstallString", "\"" + uninstaller + "\"") &&
                       SetText(key.get(), "InstallLocation", programFolder) &&
                       SetNumber(key.get(), "EstimatedSize", FolderKilobytes(programFolder)) &&
                       SetNumber(key.get(), "NoModify", 1) && SetNumber(key.get(), "NoRepair", 1);
  if (written) return path;
  // Half an entry would show a program the list cannot remove.
  RemoveUninstallEntry(path);
  return {};
}

EntryState UninstallEntryState(const std::string& key, const std::string& programFolder) {
  HKEY opened = nullptr;
  const LSTATUS status =
      RegOpenKeyExW(HKEY_CURRENT_USER, Wide(key).c_str(), 0, KEY_QUERY_VALUE, &opened);
  if (status == ERROR_FILE_NOT_FOUND) return EntryState::Gone;
  // A key that exists but cannot be opened counts as Other, so it is never taken for this folder's
  // own.
  if (status != ERROR_SUCCESS) return EntryState::Other;
  const UniqueKey entry(opened);
  const std::optional<std::string> location = ReadRegistryText(entry.get(), "InstallLocation");
  return location && SameFolder(*location, programFolder) ? EntryState::Own : EntryState::Other;
}

unsigned long RemoveUninstallEntry(const std::string& key) {
  const LSTATUS status = RegDeleteKeyW(HKEY_CURRENT_USER, Wide(key).c_str());
  // A key already gone is what the caller wanted, so it counts as success; other codes pass
  // through unchanged.
  return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : static_cast<unsigned long>(status);
}
