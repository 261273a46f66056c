#include "ShortcutFile.h"

#include <windows.h>

#include <shlobj.h>

#include <memory>

#include "Com.h"
#include "Wide.h"

namespace {
struct ItemListFree {
  void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};

// The target from the link's item list, which keeps every name whole: Wine
// keeps the path field in the ANSI code page, a "?" for each other letter.
// Empty when the list names no file.
std::string ItemListPath(IShellLinkW* link) {
  ITEMIDLIST* received = nullptr;
  if (FAILED(link->GetIDList(&received))) return {};
  const std::unique_ptr<ITEMIDLIST, ItemListFree> list(received);
  wchar_t path[MAX_PATH] = L"";
  return list && SHGetPathFromIDListW(list.get(), path) ? Utf8(path) : std::string();
}
}  // namespace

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
  std::string target = ItemListPath(link.get());
  if (target.empty()) target = Utf8(path);
  return LinkFacts{target, Utf8(arguments), Utf8(directory)};
}
