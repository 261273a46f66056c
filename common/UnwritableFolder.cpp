/*
 * Builds the texts for a program folder that cannot be written, one suggesting another folder and
 * one placing that suggestion in the full message.
 */
#include "UnwritableFolder.h"

namespace {
constexpr std::string_view kUnderLocalAppData = "Programs\\Vantrel by Kelm";
}  // namespace

std::string SuggestedProgramFolder(std::string_view localAppData) {
  // The variable's name replaces an empty value, so back() below has a character to read; a value
  // already ending in a backslash gets no second one.
  std::string folder = localAppData.empty() ? "%LOCALAPPDATA%" : std::string(localAppData);
  if (folder.back() != '\\') folder += '\\';
  return folder.append(kUnderLocalAppData);
}

std::string UnwritableFolderText(std::string_view folder, std::string_view reason,
                                 std::string_view suggested, std::string_view program) {
  std::string text = "Files cannot be saved in this folder:\r\n";
  text.append(folder).append("\r\nReason: ").append(reason);
  text.append(
      "\r\n\r\nVantrel by Kelm keeps its settings in its program folder, so the folder must be "
      "somewhere you can write, such as:\r\n");
  text.append(suggested).append("\r\nMove the folder there and run ").append(program);
  return text.append(" again.");
}
