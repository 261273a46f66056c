#pragma once

#include <optional>
#include <string>

// Marker files by which the companion tells the tray program that something
// happened. None of these report failure: a signal that cannot be written is
// simply not there for the reader.

// Creates an empty file; an existing one is left as it is.
void CreateSignal(const std::string& path);

// Replaces the file with one line of text and its CR LF.
void WriteSignalLine(const std::string& path, const std::string& line);

// The first line, up to its CR LF; nothing when the file cannot be read.
std::optional<std::string> ReadSignalLine(const std::string& path);

// Deletes the file when it is there.
void DeleteSignal(const std::string& path);
