#pragma once

// The tray program's hidden window: start-up, the icon, the pop-up menu and
// everything its entries start; with menuAsked, the menu pops up at the
// pointer once the icon is there. Returns the process exit code.
int RunBringItUp(bool menuAsked);
