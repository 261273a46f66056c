/*
 * Loads a shortcut through the shell's own COM object and copies out its target, arguments and
 * working directory. The object is reached through two interfaces: IPersistFile loads the file,
 * then IShellLinkA answers the questions. A failure up to and including the load throws, while a
 * text that cannot be read afterwards just stays empty.
 */
#include "ShellLink.h"

#include <objidl.h>
#include <shlobj.h>
#include <windows.h>

#include <memory>
#include <stdexcept>

namespace {

class ComApartment {
 public:
  // CoInitialize also succeeds when the thread already has COM, and each success needs its own
  // CoUninitialize; a failed call must not get one.
  ComApartment() : initialized_(SUCCEEDED(CoInitialize(nullptr))) {}
  ~ComApartment() {
    if (initialized_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialized_;
};

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface>
using ComPtr = std::unique_ptr<Interface, ComRelease>;

constexpr int kTextSize = 4096;

}  // namespace

LinkFacts ReadShortcut(const std::string& file) {
  // Declared first so that it is destroyed last, after both interfaces have been released.
  const ComApartment apartment;
  IShellLinkA* shellLink = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&shellLink)))) {
    throw std::runtime_error("no shell link object");
  }
  const ComPtr<IShellLinkA> link(shellLink);
  IPersistFile* persistFile = nullptr;
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persistFile)))) {
    throw std::runtime_error("no IPersistFile on the shell link");
  }
  const ComPtr<IPersistFile> persist(persistFile);

  // IPersistFile takes its file name in UTF-16 only.
  std::wstring wideName(MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, nullptr, 0), L'\0');
  // The length -1 includes the closing zero, in the sizing call too: "a.lnk" needs 6 characters.
  MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, wideName.data(),
                      static_cast<int>(wideName.size()));
  if (FAILED(persist->Load(wideName.c_str(), STGM_READ))) {
    throw std::runtime_error("cannot read the shortcut " + file);
  }

  LinkFacts facts;
  char text[kTextSize] = "";
  // SLGP_RAWPATH leaves environment variables in the path unexpanded.
  if (SUCCEEDED(link->GetPath(text, kTextSize, nullptr, SLGP_RAWPATH))) facts.path = text;
  text[0] = '\0';
  if (SUCCEEDED(link->GetArguments(text, kTextSize))) facts.arguments = text;
  text[0] = '\0';
  if (SUCCEEDED(link->GetWorkingDirectory(text, kTextSize))) facts.directory = text;
  return facts;
}
