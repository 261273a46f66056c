// welcome-lst: the packaging's writer of Welcome.lst. Reads the script's
// lines on standard input and writes them with their check line.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "ShortcutScript.h"

int main() {
  std::freopen(nullptr, "rb", stdin);
  const std::string body((std::istreambuf_iterator<char>(std::cin)),
                         std::istreambuf_iterator<char>());
  const auto script = WithCheckLine(body);
  if (!script) {
    std::fputs("welcome-lst: these lines cannot make a sound script\n", stderr);
    return 1;
  }
  std::fwrite(script->data(), 1, script->size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
