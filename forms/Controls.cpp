/*
 * Wraps Win32 control messages so that callers work in UTF-8 strings while the controls hold
 * UTF-16. Text is converted on each way in and out, and no state is kept here: the controls hold
 * it all.
 */
#include "Controls.h"

#include <commctrl.h>

#include "Wide.h"

std::string WindowText(HWND control) {
  // One unit extra for the terminator: "abc" reports 3, needs 4, and the copied count of 3 then
  // trims it off. The reported length may exceed the real one.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return Utf8(text);
}

void SetText(HWND control, const std::string& text) { SetWindowTextW(control, Wide(text).c_str()); }

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetChecked(HWND button, bool checked) {
  SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void SetEnabled(HWND control, bool enabled) { EnableWindow(control, enabled ? TRUE : FALSE); }

void SetFont(HWND control, HFONT font) {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// Positions count UTF-16 units, not bytes of the UTF-8 text.
void SelectText(HWND box, int from, int to) {
  SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(to));
}

void CaretToEnd(HWND box) {
  const int end = GetWindowTextLengthW(box);
  SelectText(box, end, end);
  SendMessageW(box, EM_SCROLLCARET, 0, 0);
}

// Zero gives an edit box its largest limit, not an empty one.
void SetTextLimit(HWND box, int characters) {
  SendMessageW(box, EM_SETLIMITTEXT, static_cast<WPARAM>(characters), 0);
}

// Pass null first, then the returned window to share one tooltip among controls. The owner's
// destruction destroys it too.
HWND AddTooltip(HWND owner, HWND control, const std::string& text, HWND tooltips) {
  if (tooltips == nullptr) {
    tooltips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  std::wstring wide = Wide(text);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // The id is a window handle, and the tooltip subclasses that control to see its mouse messages,
  // so no relaying is needed.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = wide.data();
  SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  return tooltips;
}
