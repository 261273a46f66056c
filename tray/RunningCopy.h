#pragma once

// "Vantrel.exe /Menu" while a copy runs for this program folder: asks that
// copy to pop up its menu at the pointer. False when no copy's window
// answered within a few seconds.
bool AskRunningCopyForMenu();
