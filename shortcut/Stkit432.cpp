// Stkit432.dll: Start Menu and Desktop shortcuts for the companion and the installer.
#include "Stkit432.h"

#include "Com.h"
#include "FileChecks.h"
#include "ShellFolders.h"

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
  const DWORD needed = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::vector<char> buffer(needed);
  const DWORD length = GetFullPathNameA(path.c_str(), needed, buffer.data(), nullptr);
  if (length == 0 || length >= needed) return {};
  return std::string(buffer.data(), length);
}

// Empty, so that no link is made, when the shell folder is missing.
std::string LinkFolder(const std::string& folder) {
  if (lstrcmpiA(folder.c_str(), kDesktopAlias) == 0) return ReadShellFolder("Desktop").value_or("");
  const std::string base = ReadShellFolder("Programs").value_or("");
  const std::string relative = TrimBackslashes(folder);
  if (base.empty() || relative.empty()) return base;
  return FullPath(JoinPath(base, relative));
}

bool MakeFolder(const std::string& path) {
  if (!IsFolder(path)) SHCreateDirectoryExA(nullptr, path.c_str(), nullptr);
  return IsFolder(path);
}

// The target's own folder, so the program starts where it lives.
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return {};
  if (slash == 2 && path[1] == ':') return path.substr(0, 3);
  return path.substr(0, slash);
}

// True when the shell wrote the file.
bool SaveLink(const std::string& linkFile, const std::string& target,
              const std::string& arguments) {
  const ComApartment com;
  if (!com.Usable()) return false;
  ComRef<IShellLinkA> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              link.Receive())) ||
      FAILED(link->SetPath(target.c_str())) || FAILED(link->SetArguments(arguments.c_str())) ||
      FAILED(link->SetWorkingDirectory(FolderOf(target).c_str()))) {
    return false;
  }
  ComRef<IPersistFile> file;
  return SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.Receive())) &&
         SUCCEEDED(file->Save(WideFromAnsi(linkFile).c_str(), TRUE));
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
    return SaveLink(linkFile, TextOrEmpty(linkPath), TextOrEmpty(arguments)) && IsFile(linkFile)
               ? 1
               : 0;
  } catch (...) {
    return 0;
  }
}
