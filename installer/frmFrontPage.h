#pragma once

#include <windows.h>

#include "Handles.h"
#include "frmStartMenu.h"

// The front page: reports the system check, explains the installation and
// leads to the Start Menu folder chooser. It never closes; once left it
// stays hidden.
struct FrontPageForm {
  explicit FrontPageForm(StartMenuForm& startMenu) : chooser(startMenu) {}

  // Made hidden and owned by the given window, so it stays off the taskbar.
  bool Create(HWND owner);
  // Once the chooser exists: takes its name as the default and shows.
  void Show();

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window = nullptr;

 private:
  void OnCreate();
  void OnCreateLink();

  StartMenuForm& chooser;
  HWND cmdCreateLink = nullptr;
  UniqueFont textFont;
};
