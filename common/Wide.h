#pragma once

#include <string>
#include <string_view>

#include "Unicode.h"

// The one crossing between the programs' UTF-8 text and the system's UTF-16.

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// A path for the file calls: an absolute path too long for the classic limit
// in its extended form ("\\?\C:\...", "\\?\UNC\server\share\..."), so the
// system takes it whole; any other path as it is.
std::wstring LongPath(std::string_view utf8);

// A path for looking up what is there (existence checks, listings): a name
// made by another system that Windows' rules would change (PathRules.h) kept
// as it stands, in the extended form; any other path as LongPath gives it.
// Not for making files or folders, whose names the user typed.
std::wstring ListedPath(std::string_view utf8);

// The system's ANSI code page, in which the stored files keep their text
// while it can hold it, through the system's own conversion whatever the page
// (the double-byte pages of Japanese, Chinese and Korean systems too).
const CodePage& SystemCodePage();

// The console's (OEM) code page, in which the command interpreter reads a
// batch file.
const CodePage& ConsoleCodePage();

// Upper case as the system gives it for all of Unicode; every letter of
// Windows-1252 cases exactly as UpperCase has it.
std::string SystemUpperCase(std::string_view utf8);

// Whether two paths name the same file as the file system compares names:
// whole, with case ignored for all of Unicode. An empty path names nothing.
bool SamePath(std::string_view a, std::string_view b);
