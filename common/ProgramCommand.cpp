/*
 * Builds a start command whose quoted first token keeps a path with blanks whole.
 */
#include "ProgramCommand.h"

ProgramCommand CommandFor(std::string_view program, std::string_view rest) {
  std::string first(program);
  if (first.find(' ') != std::string::npos) first = '"' + first + '"';
  return {std::string(program), first + std::string(rest)};
}
