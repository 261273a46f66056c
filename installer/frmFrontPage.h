#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "FormWindow.h"
#include "WindowStep.h"
#include "frmStartMenu.h"

// The front page: reports the system check, explains the installation and
// leads to the Start Menu folder chooser. It never closes; once left it
// stays hidden. When the check found a problem, it reports that instead and
// its one button only fails the run.
struct FrontPageForm : FormWindow {
  FrontPageForm(StartMenuForm& startMenu, std::optional<std::string> checkProblem,
                WindowStep& windowStep)
      : chooser(startMenu), problem(std::move(checkProblem)), step(windowStep) {}

  // Made hidden and owned by the given window, so it stays off the taskbar.
  bool Create(HWND owner);
  // Once the chooser exists: takes its name as the default, shows, and runs
  // until its button is pressed.
  Outcome Run();

 private:
  void OnCreate() override;
  void OnCommand(int id, int notification) override;
  void OnClose() override {}  // the run goes on only through the button
  std::optional<LRESULT> OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnButton();

  StartMenuForm& chooser;
  std::optional<std::string> problem;
  HWND cmdCreateLink = nullptr;
  WindowStep& step;
};
