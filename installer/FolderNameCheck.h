#pragma once

#include <windows.h>

#include <string>

enum class NameCheck {
  Legal,
  Illegal,  // reported; the user names the folder again
  ByHand,   // the user chose to make the shortcuts by hand: the run ends at once
};

// Whether the name holds no character a folder name must not. An illegal
// name is reported; from the second one on the user may choose to make the
// shortcuts by hand. illegalNameSeen keeps across calls whether an illegal
// name was reported before.
NameCheck CheckFolderName(HWND owner, const std::string& name, bool& illegalNameSeen);
