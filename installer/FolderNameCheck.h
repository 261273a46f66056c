#pragma once

#include <windows.h>

#include <string>

// True when the name holds no character a folder name must not. An illegal
// name is reported; from the second one on the user may choose to make the
// shortcuts by hand, which ends the program at once. illegalNameSeen keeps
// across calls whether an illegal name was reported before.
bool CheckFolderName(HWND owner, const std::string& name, bool& illegalNameSeen);
