/*
 * Loads a .lnk through the shell's own link object and copies out its target, arguments and
 * working directory; a failure at any step gives nothing rather than half-filled facts.
 */
#include "ShortcutFile.h"

#include <windows.h>

#include <shlobj.h>

#include "Com.h"

std::optional<LinkFacts> ReadShortcut(const std::string& file) {
  // Declared before both references, so it is destroyed after them.
  const ComApartment com;
  ComRef<IShellLinkA> link;
  ComRef<IPersistFile> persist;
  if (!com.Usable() ||
      FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              link.Receive())) ||
      FAILED(link->QueryInterface(IID_IPersistFile, persist.Receive())) ||
      FAILED(persist->Load(WideFromAnsi(file).c_str(), STGM_READ))) {
    return std::nullopt;
  }
  char path[MAX_PATH] = "";
  char arguments[4096] = "";
  char directory[MAX_PATH] = "";
  // SLGP_RAWPATH gives the path as stored, with environment variables unexpanded.
  if (FAILED(link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH)) ||
      FAILED(link->GetArguments(arguments, sizeof arguments)) ||
      FAILED(link->GetWorkingDirectory(directory, MAX_PATH))) {
    return std::nullopt;
  }
  return LinkFacts{path, arguments, directory};
}
