#include "SignalFiles.h"

#include <windows.h>

#include <fstream>

#include "FileChecks.h"

void CreateSignal(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

void WriteSignalLine(const std::string& path, const std::string& line) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << line << "\r\n";
}

std::optional<std::string> ReadSignalLine(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void DeleteSignal(const std::string& path) {
  if (FileExists(path)) DeleteFileA(path.c_str());
}
