/*
 * Makes windows from frames measured in twips, lays out their controls and pumps their messages.
 * MakeFormWindow passes the form struct through CreateWindowExW, and FormProcedure attaches the
 * layout at WM_NCCREATE, so controls added at WM_CREATE already find a DPI and fonts. FormLayout
 * records each control's twips and font role, and ChangeDpi replays that record at the new scale.
 * RunModal pumps until the window is gone, which CloseForm brings about after enabling the owner.
 */
#include "Forms.h"

#include <algorithm>
#include <vector>

#include "Controls.h"
#include "WindowPlace.h"

namespace {
// Placing a control or a form never activates it nor changes its Z order.
void MoveTo(HWND window, RECT r) {
  SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The work area of the owner's monitor, or of the pointer's for a window
// without owner.
ScreenBox WorkArea(HWND owner) {
  POINT pointer{};
  GetCursorPos(&pointer);
  // MONITOR_DEFAULTTONEAREST yields a monitor even when the owner or the point lies off every
  // screen.
  const HMONITOR monitor = owner != nullptr ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                                            : MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the size is set beforehand.
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}
}  // namespace

RECT TwipsToRect(const TwipRect& place, int dpi) {
  // Width and height are rounded by themselves and then added, so equal twips give equal pixels
  // wherever a control sits. At 96 DPI the place {4680, 120, 1215, 375} becomes left 312, top 8,
  // right 393, bottom 33.
  const int left = TwipsToPixels(place.left, dpi);
  const int top = TwipsToPixels(place.top, dpi);
  return RECT{left, top, left + TwipsToPixels(place.width, dpi),
              top + TwipsToPixels(place.height, dpi)};
}

HWND AddControl(HWND parent, const char* windowClass, const char* text, DWORD style, const RECT& r,
                int id, HFONT font, DWORD exStyle) {
  // A null text (an icon's static) stays null.
  const std::wstring wideText = text != nullptr ? Wide(text) : std::wstring();
  const HWND control = CreateWindowExW(
      exStyle, Wide(windowClass).c_str(), text != nullptr ? wideText.c_str() : nullptr,
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, r.left, r.top, r.right - r.left,
      r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      GetModuleHandleW(nullptr), nullptr);
  // WM_SETFONT hands over no ownership: the font must outlive its use by the control.
  if (control != nullptr && font != nullptr) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  return control;
}

SIZE TextExtent(HWND window, HFONT font, const std::string& text) {
  SIZE size{};
  const WindowDc dc(window);
  const Selected selected(dc.get(), font);
  const std::wstring wide = Wide(text);
  GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
  return size;
}

void DrawTextAsMeasured(HDC dc, HFONT font, const std::string& text, const RECT& box) {
  const std::wstring wide = Wide(text);
  const int count = static_cast<int>(wide.size());
  const Selected selected(dc, font);
  std::vector<int> ends(wide.size());
  SIZE whole{};
  // Fills ends with the running width up to and including each character; with a null fit count
  // the maximum extent of 0 is ignored.
  GetTextExtentExPointW(dc, wide.c_str(), count, 0, nullptr, ends.data(), &whole);
  std::vector<int> advances(wide.size());
  // Running widths become single steps: ends of 7, 12, 20 give advances of 7, 5, 8.
  for (int i = 0; i < count; ++i) advances[i] = ends[i] - (i > 0 ? ends[i - 1] : 0);
  ExtTextOutW(dc, box.left, box.top, ETO_CLIPPED, &box, wide.c_str(), count, advances.data());
}

SIZE FrameSize(const FormFrame& frame, int dpi) {
  const int width = TwipsToPixels(frame.widthTwips, dpi);
  const int height = TwipsToPixels(frame.heightTwips, dpi);
  SIZE outer = frame.clientSize ? OuterSizeForClient(width, height, frame.style, frame.exStyle, dpi)
                                : SIZE{width, height};
  // Both sides are compared as outer heights, so the minimum works whether the frame gives a
  // client or a whole size.
  if (frame.minClientHeightTwips > 0) {
    const SIZE needed = OuterSizeForClient(width, TwipsToPixels(frame.minClientHeightTwips, dpi),
                                           frame.style, frame.exStyle, dpi);
    outer.cy = std::max(outer.cy, needed.cy);
  }
  return outer;
}

HWND FormLayout::Add(const char* windowClass, const char* text, DWORD style, const TwipRect& place,
                     int id, FontRole font, DWORD exStyle) {
  const HWND control =
      AddControl(window, windowClass, text, style, Place(place), id, Font(font), exStyle);
  // A control that could not be made is not recorded, but its null handle still goes back to the
  // caller.
  if (control != nullptr) kept.push_back({control, place, font});
  return control;
}

void FormLayout::Keep(HWND control, const TwipRect& place, FontRole font) {
  kept.push_back({control, place, font});
}

void FormLayout::SetFont(HWND control, FontRole font) {
  for (Kept& each : kept) {
    if (each.control == control) each.font = font;
  }
  ::SetFont(control, Font(font));
}

void FormLayout::SetHeight(int heightTwips) {
  // Stored in the frame first, because Size reads it here and again at each later DPI change.
  frame.heightTwips = heightTwips;
  const SIZE size = Size();
  SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormLayout::Attach(HWND formWindow) {
  window = formWindow;
  dpi = WindowDpi(formWindow);
  fonts = FormFonts(dpi);
}

void FormLayout::ChangeDpi(int newDpi, const RECT* suggested) {
  if (newDpi <= 0) return;
  dpi = newDpi;
  // The old fonts stay alive until every control has the new ones.
  FormFonts old = std::move(fonts);
  fonts = FormFonts(dpi);
  // Places are computed from the twips and not from the current pixels, so rounding never adds up
  // over several changes: 1215 twips are 81 pixels at 96 DPI and 122 at 144.
  for (const Kept& each : kept) {
    MoveTo(each.control, Place(each.place));
    if (each.font != FontRole::None) ::SetFont(each.control, Font(each.font));
  }
  const SIZE size = Size();
  RECT now;
  GetWindowRect(window, &now);
  // Only the corner of the suggested rectangle is used; the size comes from the frame at the new
  // DPI.
  const POINT corner =
      suggested != nullptr ? POINT{suggested->left, suggested->top} : POINT{now.left, now.top};
  MoveTo(window, RECT{corner.x, corner.y, corner.x + size.cx, corner.y + size.cy});
  InvalidateRect(window, nullptr, TRUE);
}

bool MakeFormWindow(FormLayout& layout, void* form) {
  const FormFrame& frame = layout.frame;
  // A provisional size, as the DPI of the window's monitor is not known before the window exists.
  const SIZE first = FrameSize(frame, ScreenDpi());
  POINT corner{CW_USEDEFAULT, CW_USEDEFAULT};
  ScreenBox area{};
  if (frame.placement == Placement::Centred) {
    // Made on the monitor it is centred on, so that it is laid out for that DPI.
    area = WorkArea(frame.owner);
    corner = POINT{area.left, area.top};
  }
  if (frame.placement == Placement::AtPoint) corner = frame.at;
  // WM_NCCREATE and WM_CREATE are handled inside this call. On return the layout holds the
  // window's DPI, and a height set by the form while it was created counts in the size below.
  const HWND window =
      CreateWindowExW(frame.exStyle, Wide(frame.className).c_str(), Wide(frame.caption).c_str(),
                      frame.style, corner.x, corner.y, first.cx, first.cy, frame.owner, nullptr,
                      GetModuleHandleW(nullptr), form);
  if (window == nullptr) return false;
  // Made where it was asked for, the window now knows its monitor's DPI.
  const SIZE size = layout.Size();
  RECT now;
  GetWindowRect(window, &now);
  // For SystemDefault this corner stands: the window is resized where the system put it.
  corner = POINT{now.left, now.top};
  if (frame.placement == Placement::Centred) {
    const ScreenBox place = CentredIn(size.cx, size.cy, area);
    corner = POINT{place.left, place.top};
  }
  if (frame.placement == Placement::AtPoint) corner = frame.at;
  SetWindowPos(window, nullptr, corner.x, corner.y, size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // Takes the entry out of the menu; LayerTakes stops the SC_MOVE commands that dragging the
  // caption sends.
  if (frame.unmovable) DeleteMenu(GetSystemMenu(window, FALSE), SC_MOVE, MF_BYCOMMAND);
  return true;
}

int ShowMessage(HWND owner, const std::string& text, const std::string& title, UINT flags) {
  return MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), flags);
}

int RunMessageLoop(HWND dialogKeysWindow) {
  MSG message;
  // GetMessageW gives 0 for WM_QUIT and -1 for an error, and both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // The window may be destroyed while the loop runs on, hence the check for each message. One
    // that IsDialogMessageW has handled must not be dispatched a second time.
    if (dialogKeysWindow != nullptr && IsWindow(dialogKeysWindow) &&
        IsDialogMessageW(dialogKeysWindow, &message)) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

void RunModal(HWND window, HWND owner) {
  if (owner != nullptr) EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  MSG message;
  // Tested before each wait: once a handler has destroyed the window, GetMessageW could block with
  // nothing left to arrive.
  while (IsWindow(window)) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      // GetMessageW has taken WM_QUIT off the queue, so it is posted again with the same exit
      // code. After an error nothing is posted.
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // CloseForm has usually enabled the owner already; this also covers a window destroyed another
  // way and a loop ended by WM_QUIT. The owner itself may be gone by now.
  if (owner != nullptr && IsWindow(owner)) {
    EnableWindow(owner, TRUE);
    SetForegroundWindow(owner);
  }
}

void CloseForm(HWND window) {
  // Read before DestroyWindow, after which the handle can no longer be asked for its owner.
  const HWND owner = GetWindow(window, GW_OWNER);
  if (owner != nullptr) EnableWindow(owner, TRUE);
  DestroyWindow(window);
}

void KeepFocusOnActivate(HWND window, WPARAM activation, HWND& lastFocus, HWND fallback) {
  if (LOWORD(activation) == WA_INACTIVE) {
    lastFocus = GetFocus();
  } else {
    // IsChild is false for a null lastFocus, as on the first activation, and for a control
    // destroyed since, so the fallback takes the focus then.
    SetFocus(IsChild(window, lastFocus) ? lastFocus : fallback);
  }
}
