#pragma once

// The side files that the tray program and the companion share, all in the
// program's own folder. The letters and their case are part of the contract.
namespace files {
inline constexpr const char* kSettings = "Vantrel.ini";
inline constexpr const char* kReadme = "Readme.txt";
inline constexpr const char* kAmended = "Amended";
inline constexpr const char* kKillTimer = "KillTimer";
inline constexpr const char* kNewIcon = "NewIcon";
inline constexpr const char* kBrowser = "Browser.txt";
inline constexpr const char* kQuotes = "Quotes";
}  // namespace files
