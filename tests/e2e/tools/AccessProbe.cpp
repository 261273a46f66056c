// accessprobe.exe HWND: what a screen reader learns of a window and each of
// its controls through the accessibility interface (oleacc), from another
// process as a screen reader asks. One line each, the window first, then its
// controls in z-order:
//   hwnd, class, id, visible, enabled, tab stop, role, state, named, name
// ("named" 0: the object gave no name; role and state are -1 when it gave
// none). Ends with 1 when the window has no client object.
#include <oleacc.h>

#include "ToolSupport.h"

namespace {
// mingw-w64's liboleacc.a holds a wrong IID_IAccessible (measured: every query
// fails with E_NOINTERFACE), so the interface's own GUID is named here.
constexpr GUID kAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

struct Described {
  bool found = false;
  bool named = false;
  std::string name;
  long role = -1;
  long state = -1;
};

Described Describe(HWND window) {
  Described described;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kAccessible,
                                        reinterpret_cast<void**>(&object))) ||
      object == nullptr) {
    return described;
  }
  described.found = true;
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  if (object->get_accName(self, &name) == S_OK && name != nullptr) {
    described.named = true;
    described.name = Utf8(std::wstring(name, SysStringLen(name)));
  }
  SysFreeString(name);
  VARIANT value;
  VariantInit(&value);
  if (object->get_accRole(self, &value) == S_OK && value.vt == VT_I4) described.role = value.lVal;
  VariantClear(&value);
  if (object->get_accState(self, &value) == S_OK && value.vt == VT_I4) described.state = value.lVal;
  VariantClear(&value);
  object->Release();
  return described;
}

// Blanks in place of line ends and tabs, so that each control keeps one line.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  return text;
}

void PrintControl(HWND window) {
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  const Described d = Describe(window);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  std::printf("%s\t%s\t%d\t%d\t%d\t%d\t%ld\t%ld\t%d\t%s\n", HwndText(window).c_str(),
              Utf8(className).c_str(), GetDlgCtrlID(window), IsWindowVisible(window) ? 1 : 0,
              IsWindowEnabled(window) ? 1 : 0, (style & WS_TABSTOP) ? 1 : 0, d.role, d.state,
              d.named ? 1 : 0, OneLine(d.name).c_str());
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
  PrintControl(child);
  return TRUE;
}
}  // namespace

int main() {
  UseBinaryOutput();
  Utf8Arguments arguments;
  try {
    Args args(arguments.argc(), arguments.argv(), 1, {});
    const HWND window = ParseHwnd(args.Next("window"));
    args.End();
    if (!IsWindow(window)) {
      std::fprintf(stderr, "accessprobe: no window %s\n", HwndText(window).c_str());
      return kExitNotFound;
    }
    CoInitialize(nullptr);
    if (!Describe(window).found) {
      std::fprintf(stderr, "accessprobe: %s has no client object\n", HwndText(window).c_str());
      return kExitNotFound;
    }
    PrintControl(window);
    EnumChildWindows(window, PrintChild, 0);
    CoUninitialize();
    return kExitDone;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "accessprobe: %s\nusage: accessprobe HWND\n", error.what());
    return kExitUsage;
  }
}
