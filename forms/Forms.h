#pragma once

#include <windows.h>

#include <string>

#include "Handles.h"
#include "Twips.h"
#include "Wide.h"

// The small forms layer the programs share: twip layouts, fonts, message
// boxes and one window procedure that hands messages to a form's struct.
// Texts and names are UTF-8; the windows are Unicode windows.

struct TwipRect {
  int left, top, width, height;
};

// Pixels per logical inch of the screen.
int ScreenDpi();

RECT TwipsToRect(const TwipRect& place, int dpi);

struct FontLook {
  bool bold = false;
  bool underline = false;
};

UniqueFont MakeFont(const char* face, double points, int dpi, FontLook look = {});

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

// WM_ACTIVATE as a dialog takes it: the focus leaves with the window and
// comes back to the control that had it, or to the fallback.
void KeepFocusOnActivate(HWND window, WPARAM activation, HWND& lastFocus, HWND fallback);

// Shows the window and runs it modally over its owner (which may be null):
// the owner is disabled, messages are pumped with the window's dialog keys
// until the window is gone, then the owner is enabled and activated again.
// A quit message seen meanwhile ends the loop and is posted again, so that
// the caller's loop ends too. Forms never post it themselves: the program's
// entry decides when the process ends.
void RunModal(HWND window, HWND owner);

// The window procedure of every form: the Form struct given to CreateWindowEx
// as its parameter receives each message through Form::OnMessage. No
// exception leaves the procedure.
template <class Form>
LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Form* form = nullptr;
  if (message == WM_NCCREATE) {
    form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  } else {
    form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  if (form != nullptr) {
    try {
      return form->OnMessage(message, wParam, lParam);
    } catch (...) {
      // Fall through to the default handling.
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Registers the window class of a form once per process.
template <class Form>
void RegisterForm(const char* className, HICON icon) {
  const std::wstring name = Wide(className);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = FormProcedure<Form>;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name.c_str();
  RegisterClassExW(&windowClass);
}

// How a form's window is made.
struct FormFrame {
  const char* className;
  const char* caption;
  DWORD style;
  DWORD exStyle;
  int widthTwips;
  int heightTwips;
  bool clientSize;  // the size is the client area's, not the whole window's
  HWND owner;
};

// Outer size in pixels of a frame.
SIZE FrameSize(const FormFrame& frame, int dpi);

// Where a frame's height leaves the lowest control cut off, the window grows
// until its client area is the given height, and is centred again.
void GrowToClientHeight(HWND window, const FormFrame& frame, int clientTwips);

// A fixed-size window of a form, hidden, centred on the screen, with the
// program's icon (resource 1 in every program). False when the window could
// not be made.
template <class Form>
bool CreateForm(Form& form, const FormFrame& frame) {
  RegisterForm<Form>(frame.className, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
  const SIZE outer = FrameSize(frame, ScreenDpi());
  if (!CreateWindowExW(frame.exStyle, Wide(frame.className).c_str(), Wide(frame.caption).c_str(),
                       frame.style, 0, 0, outer.cx, outer.cy, frame.owner, nullptr,
                       GetModuleHandleW(nullptr), &form)) {
    return false;
  }
  CenterOnScreen(form.window);
  return true;
}
