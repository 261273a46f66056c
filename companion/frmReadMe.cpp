#include "frmReadMe.h"

#include <windows.h>

#include "Controls.h"
#include "FileText.h"
#include "Forms.h"
#include "Twips.h"
#include "resource.h"

namespace {
constexpr char kClassName[] = "frmReadMe";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr TwipRect kWindow{0, 0, 8970, 5370};
constexpr int kTextInset = 30;  // twips between the window's edge and the text box
constexpr int kTextId = 101;

struct ReadMeForm {
  HWND window = nullptr;
  HWND txtReadMe = nullptr;
  UniqueFont font;

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        OnCreate();
        return 0;
      case WM_CTLCOLORSTATIC:
        // Locked, not disabled: the text keeps the window colour of a text box.
        if (reinterpret_cast<HWND>(lParam) == txtReadMe) {
          SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
          SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
          return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  void OnCreate() {
    const int dpi = ScreenDpi();
    font = MakeFont("Fixedsys", 9, dpi);
    // The box fills the client area whatever the frame of this system takes.
    RECT client;
    GetClientRect(window, &client);
    const int inset = TwipsToPixels(kTextInset, dpi);
    const RECT place{inset, inset, client.right - inset, client.bottom - inset};
    txtReadMe =
        AddControl(window, "EDIT", "", WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                   place, kTextId, font.get(), WS_EX_CLIENTEDGE);
    SendMessageW(txtReadMe, EM_SETLIMITTEXT, 0, 0);
  }
};
}  // namespace

int RunReadMe(const std::string& path) {
  const std::optional<std::string> text = path.empty() ? std::nullopt : ReadWholeFile(path);
  if (!text) {
    ShowMessage(nullptr, "Error accessing Readme.txt file from the program folder. Cannot continue",
                "File missing", MB_OK | MB_ICONERROR);
    return 1;
  }

  RegisterForm<ReadMeForm>(kClassName,
                           LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM)));
  ReadMeForm form;
  const RECT outer = TwipsToRect(kWindow, ScreenDpi());
  if (!CreateWindowExW(0, Wide(kClassName).c_str(), L"Vantrel by Kelm - Read Me", kStyle,
                       CW_USEDEFAULT, CW_USEDEFAULT, outer.right, outer.bottom, nullptr, nullptr,
                       GetModuleHandleW(nullptr), &form)) {
    return 1;
  }
  SetText(form.txtReadMe, DecodeStored(*text, SystemCodePage()));
  ShowWindow(form.window, SW_SHOWNORMAL);
  SetFocus(form.txtReadMe);
  SendMessageW(form.txtReadMe, EM_SETSEL, 0, 0);
  RunModal(form.window, nullptr);
  return 0;
}
