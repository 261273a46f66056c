#pragma once

#include "PrivateMessages.h"

// How other programs reach a running tray program: its hidden window's
// class, the registered message that asks it to close as its menu's
// "Close Program" does (the Startup shortcut goes with it), and the one that
// asks it to pop up its menu at the pointer ("Vantrel.exe /Menu").
inline constexpr char kTrayWindowClass[] = "frmBringItUp";
inline constexpr char kCloseProgramMessage[] = "Vantrel by Kelm: Close Program";
inline constexpr char kMenuRequestMessage[] = "Vantrel by Kelm: Menu";
