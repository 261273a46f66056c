#include "ShortcutFile.h"

#include <windows.h>

#include <shlobj.h>

#include "Com.h"
#include "Wide.h"

std::optional<LinkFacts> ReadShortcut(const std::string& file) {
  const ComApartment com;
  ComRef<IShellLinkW> link;
  ComRef<IPersistFile> persist;
  if (!com.Usable() ||
      FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.Receive())) ||
      FAILED(link->QueryInterface(IID_IPersistFile, persist.Receive())) ||
      FAILED(persist->Load(Wide(file).c_str(), STGM_READ))) {
    return std::nullopt;
  }
  wchar_t path[MAX_PATH] = L"";
  wchar_t arguments[4096] = L"";
  wchar_t directory[MAX_PATH] = L"";
  if (FAILED(link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH)) ||
      FAILED(link->GetArguments(arguments, 4096)) ||
      FAILED(link->GetWorkingDirectory(directory, MAX_PATH))) {
    return std::nullopt;
  }
  return LinkFacts{Utf8(path), Utf8(arguments), Utf8(directory)};
}
