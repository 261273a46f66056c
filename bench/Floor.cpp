// floor.exe: the least a tray program can be, built with the same flags as
// Vantrel.exe: one hidden window, one icon, a message loop. The benchmark
// sets Vantrel's figures beside this one's.
#include <windows.h>

#include <shellapi.h>

namespace {
NOTIFYICONDATAA record{};

LRESULT CALLBACK FloorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    Shell_NotifyIconA(NIM_DELETE, &record);
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = FloorProcedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "BenchFloor";
  RegisterClassA(&windowClass);
  const HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, "BenchFloor", "floor", WS_POPUP, -2000,
                                      -2000, 100, 100, nullptr, nullptr, instance, nullptr);
  record.cbSize = NOTIFYICONDATAA_V1_SIZE;
  record.hWnd = window;
  record.uID = 1;
  record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  record.uCallbackMessage = WM_MOUSEMOVE;
  record.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  lstrcpynA(record.szTip, "floor", sizeof record.szTip);
  Shell_NotifyIconA(NIM_ADD, &record);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
