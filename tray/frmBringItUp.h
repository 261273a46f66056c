#pragma once

// The tray program's hidden window: start-up, the icon, the pop-up menu and
// everything its entries start. Returns the process exit code.
int RunBringItUp();
