#include "frmReadMe.h"

#include <windows.h>

#include "Controls.h"
#include "FileText.h"
#include "FormWindow.h"
#include "Forms.h"
#include "ReadMeText.h"
#include "Wide.h"

namespace {
constexpr char kClassName[] = "frmReadMe";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr TwipRect kWindow{0, 0, 8970, 5370};
constexpr int kTextInset = 30;  // twips between the window's edge and the text box
constexpr int kNameId = 100;
constexpr int kTextId = 101;

struct ReadMeForm : FormWindow {
  HWND txtReadMe = nullptr;
  std::string text;

  std::optional<LRESULT> OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_CTLCOLORSTATIC:
        // Locked, not disabled: the text keeps the window colour of a text box.
        if (reinterpret_cast<HWND>(lParam) == txtReadMe) {
          SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
          SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
          return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
      case WM_SIZE:
        FillClientArea();
        return 0;
    }
    return std::nullopt;
  }

  HWND FocusFallback() override { return txtReadMe; }

  void OnCreate() override {
    // The box's name for a screen reader, which takes it from the label
    // before the box; the window shows no label.
    ShowWindow(AddControl(window, "STATIC", "Read Me", SS_NOPREFIX, RECT{}, kNameId, nullptr),
               SW_HIDE);
    txtReadMe =
        AddControl(window, "EDIT", "", WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                   RECT{}, kTextId, layout.Font(FontRole::Fixed), WS_EX_CLIENTEDGE);
    layout.Keep(txtReadMe, {}, FontRole::Fixed);
    SetTextLimit(txtReadMe, 0);
    SetText(txtReadMe, text);
    SelectText(txtReadMe, 0, 0);
    FillClientArea();
  }

  // The box fills the client area whatever the frame of this system takes.
  void FillClientArea() {
    if (txtReadMe == nullptr) return;
    RECT client;
    GetClientRect(window, &client);
    const int inset = layout.Pixels(kTextInset);
    SetWindowPos(txtReadMe, nullptr, inset, inset, client.right - 2 * inset,
                 client.bottom - 2 * inset, SWP_NOZORDER | SWP_NOACTIVATE);
  }
};
}  // namespace

int RunReadMe(const std::string& path) {
  const std::optional<FileStart> start =
      path.empty() ? std::nullopt : ReadFileStart(path, kReadMeBytes);
  if (!start) {
    ShowMessage(nullptr, "Error accessing Readme.txt file from the program folder. Cannot continue",
                "File missing", MB_OK | MB_ICONERROR);
    return 1;
  }
  ReadMeForm form;
  form.text = ReadMeShown(start->bytes, start->size, SystemCodePage());
  return RunForm(form, {kClassName, "Vantrel by Kelm - Read Me", kStyle, 0, kWindow.width,
                        kWindow.height, false, nullptr, Placement::SystemDefault})
             ? 0
             : 1;
}
