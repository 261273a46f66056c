#include "InputBox.h"

#include "Controls.h"
#include "FormWindow.h"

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

struct InputForm : FormWindow {
  std::string prompt;
  std::string offered;
  std::string answer;
  HWND field = nullptr;

  // Enter and Escape arrive here as OK and Cancel from the dialog keys.
  void OnCommand(int id, int) override {
    if (id == IDOK) answer = WindowText(field);
    if (id == IDOK || id == IDCANCEL) CloseForm(window);
  }

  HWND FocusFallback() override { return field; }

  void OnCreate() override {
    // The prompt just before the field: a screen reader names the field by
    // the label before it. The field is the first stop of Tab.
    layout.Add("STATIC", prompt.c_str(), SS_NOPREFIX, kPromptPlace, kPromptId, FontRole::Text);
    field = layout.Add("EDIT", offered.c_str(), ES_AUTOHSCROLL | WS_TABSTOP, kFieldPlace, kFieldId,
                       FontRole::Text, WS_EX_CLIENTEDGE);
    // No limit but the control's own: a path may be long.
    SetTextLimit(field, 0);
    SelectText(field, 0, -1);
    layout.Add("BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, kOkPlace, IDOK, FontRole::Text);
    layout.Add("BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, kCancelPlace, IDCANCEL,
               FontRole::Text);
  }
};
}  // namespace

std::string InputBox(HWND owner, const std::string& prompt, const std::string& title,
                     const std::string& offered, POINT topLeft) {
  InputForm form;
  form.prompt = prompt;
  form.offered = offered;
  RunForm(form, {kClassName, title.c_str(), kStyle, kExStyle, kWidth, kHeight, true, owner,
                 Placement::AtPoint, topLeft});
  return form.answer;
}
