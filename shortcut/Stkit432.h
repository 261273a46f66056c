#pragma once

// The one export of Stkit432.dll. Makes <folder>\<linkName>.lnk, the folder taken
// relative to the user's Start Menu programs, pointing at linkPath, or at linkPath
// with ".exe" when only that names a file, as the shell finds a program; returns 1
// when the link file exists afterwards, 0 otherwise. The four texts are
// single-byte strings in UTF-8.
extern "C" int __stdcall fCreateShellLink(const char* folder, const char* linkName,
                                          const char* linkPath, const char* arguments);
