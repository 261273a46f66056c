// Stkit432.dll: Start Menu and Desktop shortcuts for the companion and the installer.
#include "Stkit432.h"

#include "Com.h"
#include "FileChecks.h"
#include "Handles.h"
#include "ShellFolders.h"
#include "Wide.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>
#include <vector>

namespace {

// Callers pass this to mean the Desktop; Programs\..\..\Desktop no longer is one.
constexpr char kDesktopAlias[] = "..\\..\\Desktop";

std::string TrimBackslashes(const std::string& text) {
  const auto first = text.find_first_not_of('\\');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of('\\') - first + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '\\') return folder + name;
  return folder + '\\' + name;
}

// Absolute and without "." or ".." steps, as the shell folder calls want it.
std::string FullPath(const std::string& path) {
  const std::wstring wide = Wide(path);
  const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::vector<wchar_t> buffer(needed);
  const DWORD length = GetFullPathNameW(wide.c_str(), needed, buffer.data(), nullptr);
  if (length == 0 || length >= needed) return {};
  return Utf8(std::wstring_view(buffer.data(), length));
}

// Empty, so that no link is made, when the shell folder is missing.
std::string LinkFolder(const std::string& folder) {
  if (lstrcmpiW(Wide(folder).c_str(), Wide(kDesktopAlias).c_str()) == 0)
    return ReadShellFolder("Desktop").value_or("");
  const std::string base = ReadShellFolder("Programs").value_or("");
  const std::string relative = TrimBackslashes(folder);
  if (base.empty() || relative.empty()) return base;
  return FullPath(JoinPath(base, relative));
}

bool MakeFolder(const std::string& path) {
  if (!IsFolder(path)) SHCreateDirectoryExW(nullptr, Wide(path).c_str(), nullptr);
  return IsFolder(path);
}

// The target's own folder, so the program starts where it lives.
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return {};
  if (slash == 2 && path[1] == ':') return path.substr(0, 3);
  return path.substr(0, slash);
}

// The shell starts "C:\x\tool" as C:\x\tool.exe when no file has the bare
// name; a link to the bare name would point at nothing.
std::string ProgramTarget(const std::string& path) {
  if (path.empty() || IsFile(path)) return path;
  const std::string program = path + ".exe";
  return IsFile(program) ? program : path;
}

// The target's attributes, times and size in the link's header, as the
// Shell Link format lays them out from byte 0x18. The Windows shell fills
// them itself; Wine's leaves them zero, which readers show as a link to
// nothing.
struct TargetFacts {
  DWORD attributes;
  FILETIME created;
  FILETIME accessed;
  FILETIME written;
  DWORD size;
};
static_assert(sizeof(TargetFacts) == 32, "the header's layout");
constexpr LONG kTargetFactsAt = 0x18;

void WriteTargetFacts(const std::string& linkFile, const std::string& target) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(LongPath(target).c_str(), GetFileExInfoStandard, &data)) return;
  const TargetFacts facts{data.dwFileAttributes, data.ftCreationTime, data.ftLastAccessTime,
                          data.ftLastWriteTime, data.nFileSizeLow};
  const UniqueFile file(CreateFileW(LongPath(linkFile).c_str(), GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  // A link without these facts still works, so a failed write is let be.
  if (file && SetFilePointer(file.get(), kTargetFactsAt, nullptr, FILE_BEGIN) == kTargetFactsAt) {
    WriteFile(file.get(), &facts, sizeof facts, &written, nullptr);
  }
}

// True when the shell wrote the file.
bool SaveLink(const std::string& linkFile, const std::string& target,
              const std::string& arguments) {
  const ComApartment com;
  if (!com.Usable()) return false;
  ComRef<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.Receive())) ||
      FAILED(link->SetPath(Wide(target).c_str())) ||
      FAILED(link->SetArguments(Wide(arguments).c_str())) ||
      FAILED(link->SetWorkingDirectory(Wide(FolderOf(target)).c_str()))) {
    return false;
  }
  ComRef<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.Receive())) ||
      FAILED(file->Save(Wide(linkFile).c_str(), TRUE))) {
    return false;
  }
  WriteTargetFacts(linkFile, target);
  return true;
}

std::string TextOrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

extern "C" int __stdcall fCreateShellLink(const char* folder, const char* linkName,
                                          const char* linkPath, const char* arguments) {
  // Nothing may escape into a caller that cannot catch C++ exceptions.
  try {
    const std::string name = TextOrEmpty(linkName);
    if (name.empty()) return 0;
    const std::string where = LinkFolder(TextOrEmpty(folder));
    if (where.empty() || !MakeFolder(where)) return 0;
    const std::string linkFile = JoinPath(where, name + ".lnk");
    // An older link of that name does not count as made.
    return SaveLink(linkFile, ProgramTarget(TextOrEmpty(linkPath)), TextOrEmpty(arguments)) &&
                   IsFile(linkFile)
               ? 1
               : 0;
  } catch (...) {
    return 0;
  }
}
