#pragma once

#include <windows.h>

#include <optional>

#include "Forms.h"

// The opening every form's procedure shares, written once: a form's struct
// derives from this, is given to CreateForm or RunForm, and hears the
// common messages through the handlers below (the way 7-Zip's CDialog
// serves every dialog). The struct owns its window: one still there when
// the struct goes is destroyed, and hears nothing more.
class FormWindow {
 public:
  FormWindow() = default;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;
  virtual ~FormWindow();

  // Every message of the form's window, from FormProcedure.
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window = nullptr;
  FormLayout layout;

 protected:
  virtual void OnCreate() {}
  // WM_COMMAND: the control's id and its notification code.
  virtual void OnCommand(int /*id*/, int /*notification*/) {}
  // The control that takes the focus when the form is activated and none
  // had it before; a form without one leaves the focus to the system.
  virtual HWND FocusFallback() { return nullptr; }
  // The close box, Alt+F4 or the system menu's Close: the form closes.
  virtual void OnClose() { CloseForm(window); }
  // Any other message; nothing for the default handling.
  virtual std::optional<LRESULT> OnOtherMessage(UINT /*message*/, WPARAM /*wParam*/,
                                                LPARAM /*lParam*/) {
    return std::nullopt;
  }

  HWND Add(const char* windowClass, const char* text, DWORD style, const TwipRect& place, int id,
           FontRole font, DWORD exStyle = 0) {
    return layout.Add(windowClass, text, style, place, id, font, exStyle);
  }

 private:
  HWND lastFocus = nullptr;
};
