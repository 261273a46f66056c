#pragma once

#include <windows.h>

#include <string>
#include <type_traits>
#include <vector>

#include "Dpi.h"
#include "FormFonts.h"
#include "Handles.h"
#include "Twips.h"
#include "Wide.h"

// The small forms layer the programs share: every window is made by
// CreateForm from a frame in twips, laid out for the DPI of its monitor and
// laid out again when that changes. Texts and names are UTF-8; the windows
// are Unicode windows.

struct TwipRect {
  int left, top, width, height;
};

RECT TwipsToRect(const TwipRect& place, int dpi);

// A child control in pixels with the given font.
HWND AddControl(HWND parent, const char* windowClass, const char* text, DWORD style,
                const RECT& place, int id, HFONT font, DWORD exStyle = 0);

// Width and height in pixels of one line of text in a font.
SIZE TextExtent(HWND window, HFONT font, const std::string& text);

// One line of text drawn with each character exactly where TextExtent counts
// it, clipped to the box. A renderer may place some glyphs a pixel off its
// own measure (Wine does at some sizes), which words laid over other words
// by their extents cannot bear.
void DrawTextAsMeasured(HDC dc, HFONT font, const std::string& text, const RECT& box);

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

// Ends a form: its owner is enabled first, so that the system hands the
// activation back to it and not to another program's window.
void CloseForm(HWND window);

// Where a form's window first appears.
enum class Placement {
  Centred,        // in the middle of its owner's monitor, or the pointer's, inside its work area
  SystemDefault,  // where the system puts a new window
  AtPoint,        // its top-left corner at FormFrame::at
};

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
  Placement placement = Placement::Centred;
  POINT at{};
  // Where the given height would cut the lowest control off, the client area
  // grows to this height.
  int minClientHeightTwips = 0;
  bool unmovable = false;  // no Move in the system menu, no dragging
};

// Outer size in pixels of a frame at a DPI.
SIZE FrameSize(const FormFrame& frame, int dpi);

// A form's controls with their places in twips and their fonts, so that the
// whole form can be laid out again for another DPI.
class FormLayout {
 public:
  FormFrame frame{};
  int dpi = 96;

  HFONT Font(FontRole role) const { return fonts.Get(role); }
  int Pixels(int twips) const { return TwipsToPixels(twips, dpi); }
  RECT Place(const TwipRect& place) const { return TwipsToRect(place, dpi); }

  // A child control placed and laid out again from its twips.
  HWND Add(const char* windowClass, const char* text, DWORD style, const TwipRect& place, int id,
           FontRole font, DWORD exStyle = 0);
  // A control made elsewhere, laid out with the others from now on.
  void Keep(HWND control, const TwipRect& place, FontRole font);
  // Another font for a kept control, kept on a new layout too.
  void SetFont(HWND control, FontRole font);
  // The frame's height in twips, for forms that change it.
  void SetHeight(int heightTwips);

  // From WM_NCCREATE on: the window and its DPI.
  void Attach(HWND window);
  // WM_DPICHANGED: fonts made anew, every kept control placed again, the
  // window at the suggested place with its size for the new DPI.
  void ChangeDpi(int newDpi, const RECT* suggested);
  // The outer size the frame has at the current DPI.
  SIZE Size() const { return FrameSize(frame, dpi); }

 private:
  struct Kept {
    HWND control;
    TwipRect place;
    FontRole font;
  };
  HWND window = nullptr;
  FormFonts fonts;
  std::vector<Kept> kept;
};

template <class Form, class = void>
struct HasLayout : std::false_type {};
template <class Form>
struct HasLayout<Form, std::void_t<decltype(std::declval<Form&>().layout)>> : std::true_type {};

// What the layer does for every form with a layout before the form hears the
// message; true when the message goes no further.
template <class Form>
bool LayerTakes(Form& form, UINT message, WPARAM wParam, LPARAM lParam) {
  if constexpr (HasLayout<Form>::value) {
    if (message == WM_DPICHANGED) {
      form.layout.ChangeDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
    }
    return message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MOVE && form.layout.frame.unmovable;
  }
  return false;
}

// The window procedure of every form: the Form struct given to CreateWindowEx
// as its parameter receives each message through Form::OnMessage. A form
// with a layout is laid out again on a DPI change before it hears of it. No
// exception leaves the procedure. After WM_NCDESTROY the window and the
// struct no longer know each other, so nothing reaches a struct that may be
// gone and the struct holds no handle the system may give again.
template <class Form>
LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Form* form = nullptr;
  if (message == WM_NCCREATE) {
    form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    if constexpr (HasLayout<Form>::value) form->layout.Attach(window);
  } else {
    form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  LRESULT result = 0;
  try {
    result =
        LayerTakes(*form, message, wParam, lParam) ? 0 : form->OnMessage(message, wParam, lParam);
  } catch (...) {
    result = DefWindowProcW(window, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) form->window = nullptr;
  return result;
}

// Registers the window class of a form; asked at every window made, where a
// class already registered stays as it was.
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

// Makes the layout's frame's window for the form, sized for the DPI of its
// monitor and placed.
bool MakeFormWindow(FormLayout& layout, void* form);

// A fixed-size window of a form, hidden, with the program's icon (resource
// 1 in every program), placed as its frame says. False when the window could
// not be made.
template <class Form>
bool CreateForm(Form& form, const FormFrame& frame) {
  RegisterForm<Form>(frame.className, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
  form.layout.frame = frame;
  return MakeFormWindow(form.layout, &form);
}

// Makes the form and runs it modally over the frame's owner; returns once
// it is gone, false when it could not be made.
template <class Form>
bool RunForm(Form& form, const FormFrame& frame) {
  if (!CreateForm(form, frame)) return false;
  RunModal(form.window, frame.owner);
  return true;
}

// Loads the common controls the forms use; once, at the program's start.
void InitForms();
