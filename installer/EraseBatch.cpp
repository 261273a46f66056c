/*
 * Composes the text and path of a self-deleting batch file, without writing or running it. The
 * delete is retried in a counted loop, because Windows refuses to delete a program's file while it
 * runs.
 */
#include "EraseBatch.h"

#include <vector>

namespace {
std::string Quoted(std::string_view path) {
  std::string quoted = "\"";
  for (const char c : path) {
    quoted += c;
    // A folder named 50% is written as 50%%.
    if (c == '%') quoted += '%';
  }
  return quoted + "\"";
}
}  // namespace

std::string EraseBatchPath(std::string_view tempFolder, std::string_view batchName) {
  return std::string(tempFolder) + "\\" + std::string(batchName);
}

std::string EraseBatchText(std::string_view programFile, std::string_view batchPath,
                           std::string_view emptiedFolder) {
  const std::string program = Quoted(programFile);
  std::vector<std::string> lines = {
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
  };
  // rmdir leaves a folder that still holds anything.
  if (!emptiedFolder.empty()) lines.push_back("rmdir " + Quoted(emptiedFolder) + " 2>nul");
  // Comes last, since the interpreter reads a batch file from disk as it goes and finds no further
  // lines once it is deleted.
  lines.push_back("del " + Quoted(batchPath) + " |cls");
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "\r\n";
}
