#include "EraseBatch.h"

namespace {
std::string Quoted(std::string_view path) {
  std::string quoted = "\"";
  for (const char c : path) {
    quoted += c;
    if (c == '%') quoted += '%';
  }
  return quoted + "\"";
}
}  // namespace

std::string EraseBatchPath(std::string_view tempFolder) {
  return std::string(tempFolder) + "\\" + std::string(kEraseBatchName);
}

std::string EraseBatchText(std::string_view programFolder, std::string_view tempFolder) {
  const std::string program = Quoted(std::string(programFolder) + "\\Welcome.exe");
  const std::string lines[] = {
      "@echo off",
      "set /a Tries=0",
      ":Holdit",
      "del " + program,
      "if not exist " + program + " goto :Done",
      "set /a Tries+=1",
      "if %Tries% geq " + std::to_string(kEraseTries) + " goto :Done",
      "ping -n 2 127.0.0.1 >nul",
      "goto :Holdit",
      ":Done",
      "del " + Quoted(EraseBatchPath(tempFolder)) + " |cls",
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "\r\n";
}
