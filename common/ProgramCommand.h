#pragma once

#include <string>
#include <string_view>

// A program to start: its full path, given to the system as the application
// name so that no search of an unquoted path can pick another program, and
// the command line it receives.
struct ProgramCommand {
  std::string application;
  std::string line;
};

// The program's path as the first token, in double quotes only when it holds
// blanks, followed by the rest of the line exactly as given.
ProgramCommand CommandFor(std::string_view program, std::string_view rest);
