#pragma once

#include <windows.h>

#include <string>

#include "Handles.h"
#include "Twips.h"

// The small forms layer the programs share: twip layouts, fonts, message
// boxes and one window procedure that hands messages to a form's struct.

struct TwipRect {
  int left, top, width, height;
};

// Pixels per logical inch of the screen.
int ScreenDpi();

RECT TwipsToRect(const TwipRect& place, int dpi);

UniqueFont MakeFont(const char* face, double points, int dpi, bool underline = false);

// A child control laid out in twips, or in pixels, with the given font.
HWND AddControl(HWND parent, const char* windowClass, const char* text, DWORD style,
                const TwipRect& place, int id, int dpi, HFONT font);
HWND AddControl(HWND parent, const char* windowClass, const char* text, DWORD style,
                const RECT& place, int id, HFONT font, DWORD exStyle = 0);

// Width and height in pixels of one line of text in a font.
SIZE TextExtent(HWND window, HFONT font, const std::string& text);

// Outer window size in pixels for a wanted client size.
SIZE OuterSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle);

void CenterOnScreen(HWND window);

int ShowMessage(HWND owner, const std::string& text, const std::string& title, UINT flags);

// Pumps messages until WM_QUIT, with dialog keys (Tab, Enter, Escape) for
// the given window; returns the quit code.
int RunMessageLoop(HWND dialogKeysWindow);

// The window procedure of every form: the Form struct given to CreateWindowEx
// as its parameter receives each message through Form::OnMessage. No
// exception leaves the procedure.
template <class Form>
LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Form* form = nullptr;
  if (message == WM_NCCREATE) {
    form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    form->window = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  } else {
    form = reinterpret_cast<Form*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  }
  if (form != nullptr) {
    try {
      return form->OnMessage(message, wParam, lParam);
    } catch (...) {
      // Fall through to the default handling.
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Registers the window class of a form once per process.
template <class Form>
void RegisterForm(const char* className, HICON icon) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = FormProcedure<Form>;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  RegisterClassExA(&windowClass);
}

// A fixed-size window of a form whose client area is given in twips, centred
// on the screen, with the program's icon (resource 1 in every program). False
// when the window could not be made.
template <class Form>
bool CreateCentredForm(Form& form, const char* className, const char* caption, DWORD style,
                       DWORD exStyle, int clientWidthTwips, int clientHeightTwips, HWND owner) {
  RegisterForm<Form>(className, LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1)));
  const int dpi = ScreenDpi();
  const SIZE outer = OuterSizeForClient(TwipsToPixels(clientWidthTwips, dpi),
                                        TwipsToPixels(clientHeightTwips, dpi), style, exStyle);
  if (!CreateWindowExA(exStyle, className, caption, style, 0, 0, outer.cx, outer.cy, owner, nullptr,
                       GetModuleHandleA(nullptr), &form)) {
    return false;
  }
  CenterOnScreen(form.window);
  return true;
}
