#include "ShellContextMenu.h"

#include "Handles.h"
#include "Wide.h"

namespace {
// The shell's items are numbered from here; 0 is no choice.
constexpr UINT kFirstVerb = 1;
constexpr UINT kLastVerb = 0x7FFF;

struct PidlTraits {
  using Handle = PIDLIST_ABSOLUTE;
  static Handle None() { return nullptr; }
  static void Close(Handle pidl) { ILFree(pidl); }
};

// The shell's context menu object for the item, asked of the folder that
// holds it, as Explorer asks it. A failing shell or extension gives none.
ComRef<IContextMenu> ShellMenuOf(HWND window, const ContextItem& item) {
  ComRef<IContextMenu> menu;
  PIDLIST_ABSOLUTE parsed = nullptr;
  if (FAILED(SHParseDisplayName(Wide(item.path).c_str(), nullptr, &parsed, 0, nullptr))) {
    return menu;
  }
  const Unique<PidlTraits> pidl(parsed);
  ComRef<IShellFolder> parent;
  PCUITEMID_CHILD child = nullptr;
  if (FAILED(SHBindToParent(pidl.get(), IID_IShellFolder, parent.Receive(), &child))) return menu;
  if (FAILED(parent->GetUIObjectOf(window, 1, &child, IID_IContextMenu, nullptr, menu.Receive()))) {
    return ComRef<IContextMenu>();
  }
  return menu;
}

}  // namespace

bool LateApartment::Enter() {
  if (tried_) return usable_;
  tried_ = true;
  ole32_.reset(LoadLibraryW(L"ole32.dll"));
  // OLE's apartment, not COM's alone: the shell's Copy and Cut hand their
  // data to the OLE clipboard, which refuses a thread that is not in it.
  using Initialize = HRESULT(WINAPI*)(void*);
  const auto initialize = ole32_ ? reinterpret_cast<Initialize>(reinterpret_cast<void (*)()>(
                                       GetProcAddress(ole32_.get(), "OleInitialize")))
                                 : nullptr;
  if (initialize == nullptr) return false;
  const HRESULT result = initialize(nullptr);
  // S_FALSE too counts a reference to be given back.
  entered_ = SUCCEEDED(result);
  usable_ = entered_ || result == RPC_E_CHANGED_MODE;
  return usable_;
}

LateApartment::~LateApartment() {
  using Uninitialize = void(WINAPI*)();
  if (!entered_) return;
  const auto uninitialize = reinterpret_cast<Uninitialize>(
      reinterpret_cast<void (*)()>(GetProcAddress(ole32_.get(), "OleUninitialize")));
  if (uninitialize != nullptr) uninitialize();
}

bool ShellContextMenus::Show(HWND window, const ContextItem& item, POINT at, bool extended) {
  chosen_.reset();
  if (!com_.Enter()) return false;
  // The shell may load its extensions now: it takes its time.
  const HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  ComRef<IContextMenu> menu = ShellMenuOf(window, item);
  UniqueMenu popup(CreatePopupMenu());
  const UINT flags = CMF_NORMAL | (extended ? CMF_EXTENDEDVERBS : 0);
  const bool built = menu.get() != nullptr && SUCCEEDED(menu->QueryContextMenu(
                                                  popup.get(), 0, kFirstVerb, kLastVerb, flags));
  SetCursor(before);
  if (!built || GetMenuItemCount(popup.get()) <= 0) return false;
  ComRef<IContextMenu2> menu2;
  ComRef<IContextMenu3> menu3;
  menu->QueryInterface(IID_IContextMenu2, menu2.Receive());
  menu->QueryInterface(IID_IContextMenu3, menu3.Receive());
  shown2_ = menu2.get();
  shown3_ = menu3.get();
  const auto chosen = static_cast<UINT>(TrackPopupMenuEx(
      popup.get(), TPM_RECURSE | TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, window, nullptr));
  shown2_ = nullptr;
  shown3_ = nullptr;
  if (chosen < kFirstVerb || chosen > kLastVerb) return false;
  chosen_.emplace(Verb{std::move(menu), chosen - kFirstVerb, VerbFolder(item)});
  return true;
}

void ShellContextMenus::ShowDoesNotAnswer(HWND window, POINT at) {
  UniqueMenu popup(CreatePopupMenu());
  AppendMenuW(popup.get(), MF_STRING | MF_GRAYED, 1, L"(does not answer)");
  TrackPopupMenuEx(popup.get(), TPM_RECURSE | TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, window,
                   nullptr);
}

std::optional<LRESULT> ShellContextMenus::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITMENUPOPUP:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_MENUCHAR:
      break;
    default:
      return std::nullopt;
  }
  LRESULT answer = 0;
  if (shown3_ != nullptr && SUCCEEDED(shown3_->HandleMenuMsg2(message, wParam, lParam, &answer))) {
    return answer;
  }
  if (shown2_ != nullptr && message != WM_MENUCHAR &&
      SUCCEEDED(shown2_->HandleMenuMsg(message, wParam, lParam))) {
    return message == WM_INITMENUPOPUP ? 0 : TRUE;
  }
  return std::nullopt;
}

// The verb by its number, in both character sets: Wine reads only the ANSI one.
void ShellContextMenus::CarryOut(HWND window) {
  if (!chosen_) return;
  const Verb verb = std::move(*chosen_);
  chosen_.reset();
  const std::wstring folder = Wide(verb.folder);
  // A folder the code page cannot hold has no ANSI form.
  const std::optional<std::string> ansiFolder = ToCodePage(verb.folder, SystemCodePage());
  CMINVOKECOMMANDINFOEX info{};
  info.cbSize = sizeof info;
  info.fMask = CMIC_MASK_UNICODE;
  info.hwnd = window;
  info.lpVerb = MAKEINTRESOURCEA(verb.offset);
  info.lpVerbW = MAKEINTRESOURCEW(verb.offset);
  info.lpDirectory = verb.folder.empty() || !ansiFolder ? nullptr : ansiFolder->c_str();
  info.lpDirectoryW = verb.folder.empty() ? nullptr : folder.c_str();
  info.nShow = SW_SHOWNORMAL;
  verb.menu->InvokeCommand(reinterpret_cast<CMINVOKECOMMANDINFO*>(&info));
}
