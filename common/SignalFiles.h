#pragma once

#include <optional>
#include <string>

// Marker files by which the companion tells the tray program that something
// happened. A signal that cannot be written is simply not there for the
// reader; the writer may look at the error code.

// Creates an empty file; an existing one is left as it is. Returns 0, or the
// system error code.
unsigned long CreateSignal(const std::string& path);

// Writes the file as one line of text and its CR LF (WriteWholeFile): in the ANSI code
// page while it holds the line, else in UTF-8 after its byte-order mark.
// Returns 0, or the system error code.
unsigned long WriteSignalLine(const std::string& path, const std::string& line);

// The first line, up to its CR LF, lone CR or lone LF, of a file in the ANSI
// code page, or in UTF-8 or UTF-16 after a byte-order mark; nothing when the file
// cannot be read or is empty (an empty file has no first line). Reads no more
// than a line as long as the longest path, whatever the file's size.
std::optional<std::string> ReadSignalLine(const std::string& path);

// Deletes the file when it is there.
void DeleteSignal(const std::string& path);
