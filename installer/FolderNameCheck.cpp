/*
 * Checks a folder name, explains a refusal and, from the second illegal name on, offers to leave
 * the shortcuts to the user.
 */
#include "FolderNameCheck.h"

#include "FolderNameRules.h"
#include "Forms.h"

NameCheck CheckFolderName(HWND owner, const std::string& name, bool& illegalNameSeen) {
  if (IsLegalFolderName(name)) return NameCheck::Legal;
  ShowMessage(owner, "Folder names cannot contain \\ / * ? # ; < > : | ,\"",
              "Illegal characters in folder name", MB_OK | MB_ICONERROR);
  // The flag belongs to the caller and must last between calls. ByHand needs Yes twice; No, the
  // default button, leads to Illegal.
  if (illegalNameSeen &&
      ShowMessage(owner, "Would you prefer to create start Menu Shortcuts manually?",
                  "Problem creating Start Menu folder",
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES &&
      ShowMessage(owner, "Are you sure you wish to create Start Menu shortcuts manually?",
                  "Confirm exit", MB_YESNO | MB_DEFBUTTON2) == IDYES) {
    // Left as it is: the user makes the shortcuts and may run this again.
    return NameCheck::ByHand;
  }
  illegalNameSeen = true;
  return NameCheck::Illegal;
}
