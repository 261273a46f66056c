/*
 * Moves a window into or out of the topmost group.
 */
#include "Always_On_Top.h"

void SetTopMost(HWND window, bool topMost) {
  SetWindowPos(window, topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);
}
