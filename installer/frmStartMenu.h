#pragma once

#include <windows.h>

#include <string>

#include "FormWindow.h"
#include "GetSpecialFolders.h"
#include "Handles.h"
#include "ShortcutScript.h"
#include "WindowStep.h"

// The Start Menu folder chooser: the user names the new folder, sees the
// names taken, and leaves with the shortcuts or without them. The window is
// made hidden at start-up and never closes; its step ends through Finish, or
// at once when the shortcuts are to be made by hand or cannot be logged.
struct StartMenuForm : FormWindow {
  StartMenuForm(ShortcutScript& shortcutScript, const SpecialFolders& specialFolders,
                WindowStep& windowStep)
      : script(shortcutScript), folders(specialFolders), step(windowStep) {}

  // Hidden, owned by the front page, with the proposed name in its name box.
  bool Create(HWND owner, const std::string& proposedName);
  std::string FolderName() const;
  // Modal for the rest of the run: returns how the run ends.
  Outcome ShowModal();

  std::string defaultFolderName;  // what "Reset &Default" brings back

 private:
  void OnCreate() override;
  void OnClose() override {}  // the run ends only through its buttons
  std::optional<LRESULT> OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void FillExistingNames();
  void OnCommand(int id, int notification) override;
  void OnNameChanged();
  void ShowFolderState();
  void TrimLeadingSpaces();
  void OnListMouse(bool pressed);
  void AskExitWithoutShortcuts();
  void CreateFolderAndShortcuts();
  LRESULT OnControlColour(UINT message, HDC dc, HWND control);
  static LRESULT CALLBACK NameBoxKeys(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR);
  static LRESULT CALLBACK ListMouse(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR form);

  ShortcutScript& script;
  const SpecialFolders& folders;
  WindowStep& step;
  HWND lblAlreadyExists = nullptr;
  HWND txtSubFolder = nullptr;
  HWND chkDesktopLink = nullptr;
  HWND lblExistingNames = nullptr;
  HWND lblWarning = nullptr;
  HWND lstStartMenu = nullptr;
  HWND cmdExit = nullptr;
  Unique<GdiTraits<HBRUSH>> redBrush;
  bool folderExists = false;  // the candidate in the name box exists
  bool listPressed = false;
  bool illegalNameSeen = false;
};
