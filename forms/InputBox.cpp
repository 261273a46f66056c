#include "InputBox.h"

#include "Controls.h"
#include "Forms.h"

namespace {
constexpr char kClassName[] = "VantrelInputBox";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
// Client area; the prompt has room for four lines beside the buttons.
constexpr int kWidth = 6015;
constexpr int kHeight = 1920;
constexpr TwipRect kPromptPlace{120, 120, 4470, 1170};
constexpr TwipRect kOkPlace{4680, 120, 1215, 375};
constexpr TwipRect kCancelPlace{4680, 570, 1215, 375};
constexpr TwipRect kFieldPlace{120, 1455, 5775, 330};
constexpr int kPromptId = 100;
constexpr int kFieldId = 101;

struct InputForm {
  HWND window = nullptr;
  std::string prompt;
  std::string offered;
  std::string answer;
  HWND field = nullptr;
  HWND lastFocus = nullptr;
  UniqueFont font;

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        OnCreate();
        return 0;
      case WM_COMMAND:
        // Enter and Escape arrive here as OK and Cancel from the dialog keys.
        if (LOWORD(wParam) == IDOK) answer = WindowText(field);
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) DestroyWindow(window);
        return 0;
      case WM_ACTIVATE:
        KeepFocusOnActivate(window, wParam, lastFocus, field);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  void OnCreate() {
    const int dpi = ScreenDpi();
    font = MakeFont("MS Sans Serif", 8.25, dpi);
    // The field is made first: it comes first in the tab order.
    field = AddControl(window, "EDIT", offered.c_str(), ES_AUTOHSCROLL | WS_TABSTOP,
                       TwipsToRect(kFieldPlace, dpi), kFieldId, font.get(), WS_EX_CLIENTEDGE);
    // No limit but the control's own: a path may be long.
    SendMessageW(field, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(field, EM_SETSEL, 0, -1);
    AddControl(window, "STATIC", prompt.c_str(), SS_NOPREFIX, kPromptPlace, kPromptId, dpi,
               font.get());
    AddControl(window, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, kOkPlace, IDOK, dpi,
               font.get());
    AddControl(window, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, kCancelPlace, IDCANCEL, dpi,
               font.get());
  }
};
}  // namespace

std::string InputBox(HWND owner, const std::string& prompt, const std::string& title,
                     const std::string& offered, POINT topLeft) {
  InputForm form;
  form.prompt = prompt;
  form.offered = offered;
  if (!CreateForm(form,
                  {kClassName, title.c_str(), kStyle, kExStyle, kWidth, kHeight, true, owner})) {
    return {};
  }
  SetWindowPos(form.window, nullptr, topLeft.x, topLeft.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RunModal(form.window, owner);
  return form.answer;
}
