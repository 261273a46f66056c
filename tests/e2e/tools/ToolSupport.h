#pragma once

// What the test tools share: exit codes, reading their command words, and
// the handle owners of common/Handles.h. Header only, as each tool is a single small program.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Handles.h"
#include "Wide.h"

// The scenarios read only the exit code and stdout: 0 done, 1 not found or
// not in time, 2 the tool was called wrongly.
constexpr int kExitDone = 0;
constexpr int kExitNotFound = 1;
constexpr int kExitUsage = 2;

constexpr unsigned kDefaultTimeoutMs = 5000;

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct NotFound : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Lines end in LF alone, and text goes out byte for byte.
inline void UseBinaryOutput() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// Decimal, or hexadecimal after 0x; the whole word must be the number.
inline unsigned long long ParseNumber(const std::string& word, int base = 10) {
  const char* first = word.data();
  const char* last = first + word.size();
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    first += 2;
    base = 16;
  }
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(first, last, value, base);
  if (first == last || error != std::errc() || end != last) {
    throw UsageError("not a number: " + word);
  }
  return value;
}

// Handles travel as hexadecimal, with or without 0x.
inline HWND ParseHwnd(const std::string& word) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(ParseNumber(word, 16)));
}

// The program's arguments in UTF-8, whatever the code page: argv of main
// holds only what the ANSI page can.
class Utf8Arguments {
 public:
  Utf8Arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; wide != nullptr && i < count; ++i) words_.push_back(Utf8(wide[i]));
    LocalFree(wide);
    for (std::string& word : words_) pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
  }
  Utf8Arguments(const Utf8Arguments&) = delete;
  Utf8Arguments& operator=(const Utf8Arguments&) = delete;
  int argc() const { return static_cast<int>(words_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

// A file in the folder of a module: a DLL's own, or this program's (nullptr).
inline std::string BesideModule(HMODULE module, const char* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(module, path, MAX_PATH);
  std::string folder = Utf8(path);
  folder.erase(folder.find_last_of('\\') + 1);
  return folder + name;
}

// The shown pop-up menu of any program, if there is one. Hidden menu windows
// of other programs may come first, so every one is looked at.
inline HWND VisibleMenuWindow() {
  for (HWND menu = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu;
       menu = FindWindowExW(nullptr, menu, L"#32768", nullptr)) {
    if (IsWindowVisible(menu)) return menu;
  }
  return nullptr;
}

inline std::string HwndText(HWND hwnd) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hwnd)));
  return text;
}

// The words after the tool's subcommand. Each named option takes the next
// word as its value; everything else is positional, so a mistyped option
// shows up as an unexpected word.
class Args {
 public:
  Args(int argc, char** argv, int first, const std::vector<const char*>& options) {
    for (int i = first; i < argc; ++i) {
      const std::string word = argv[i];
      const bool isOption = std::any_of(options.begin(), options.end(),
                                        [&](const char* name) { return word == name; });
      if (!isOption) {
        positional_.push_back(word);
      } else if (i + 1 < argc) {
        options_.push_back({word, argv[++i]});
      } else {
        throw UsageError(word + " needs a value");
      }
    }
  }

  std::string Next(const char* what) {
    if (next_ == positional_.size()) throw UsageError(std::string("missing ") + what);
    return positional_[next_++];
  }

  std::vector<std::string> Rest() {
    std::vector<std::string> rest(positional_.begin() + next_, positional_.end());
    next_ = positional_.size();
    return rest;
  }

  std::vector<std::string> All(const char* name) const {
    std::vector<std::string> values;
    for (const auto& [key, value] : options_) {
      if (key == name) values.push_back(value);
    }
    return values;
  }

  std::optional<std::string> One(const char* name) const {
    const auto values = All(name);
    if (values.size() > 1) throw UsageError(std::string(name) + " given twice");
    if (values.empty()) return std::nullopt;
    return values.front();
  }

  unsigned TimeoutMs() const {
    const auto timeout = One("--timeout");
    return timeout ? static_cast<unsigned>(ParseNumber(*timeout)) : kDefaultTimeoutMs;
  }

  // Called once the command has taken what it needs.
  void End() const {
    if (next_ < positional_.size()) throw UsageError("unexpected " + positional_[next_]);
  }

 private:
  std::vector<std::string> positional_;
  std::vector<std::pair<std::string, std::string>> options_;
  size_t next_ = 0;
};
