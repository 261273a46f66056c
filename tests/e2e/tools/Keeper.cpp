// keeper.exe: does nothing until it is ended. Wine closes its desktop about a
// second after the last program of a prefix ends, and a window opened in
// that second can vanish; the harness keeps this one running meanwhile.
#include <windows.h>

int main() {
  Sleep(INFINITE);
  return 0;
}
