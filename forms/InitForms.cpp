// Apart from the rest of the forms: the tray program makes no common
// control, and importing the library would load it there for nothing.
#include <windows.h>

#include <commctrl.h>

#include "Forms.h"

void InitForms() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
}
