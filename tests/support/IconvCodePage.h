#pragma once

// A code page of the C library's converters, standing in on the build machine
// for the system's own conversion: the double-byte pages of Japanese (CP932),
// Chinese (GBK, BIG5) and Korean (UHC) systems, and the single-byte ones.

#include <iconv.h>

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Unicode.h"

class IconvCodePage final : public CodePage {
 public:
  explicit IconvCodePage(const char* name)
      : toUnicode_(Open("UTF-16LE", name)), fromUnicode_(Open(name, "UTF-16LE")) {}
  ~IconvCodePage() override {
    iconv_close(toUnicode_);
    iconv_close(fromUnicode_);
  }
  IconvCodePage(const IconvCodePage&) = delete;
  IconvCodePage& operator=(const IconvCodePage&) = delete;

  // A byte that starts no character becomes U+FFFD, and reading goes on
  // after it, as the system's conversion does.
  std::u16string Decode(std::string_view bytes) const override {
    std::u16string text;
    std::string in(bytes);
    char* from = in.data();
    std::size_t left = in.size();
    iconv(toUnicode_, nullptr, nullptr, nullptr, nullptr);
    while (left > 0) {
      char16_t units[256];
      char* to = reinterpret_cast<char*>(units);
      std::size_t room = sizeof units;
      const std::size_t done = iconv(toUnicode_, &from, &left, &to, &room);
      text.append(units, (sizeof units - room) / 2);
      if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
        text.push_back(u'\uFFFD');
        ++from;
        --left;
      }
    }
    return text;
  }

  std::optional<std::string> Encode(std::u16string_view text) const override {
    std::string units(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    std::string bytes(text.size() * 4 + 4, '\0');
    char* from = units.data();
    std::size_t left = units.size();
    char* to = bytes.data();
    std::size_t room = bytes.size();
    iconv(fromUnicode_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(fromUnicode_, &from, &left, &to, &room) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    bytes.resize(bytes.size() - room);
    if (Decode(bytes) != text) return std::nullopt;
    return bytes;
  }

 private:
  static iconv_t Open(const char* to, const char* from) {
    const iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(from);
    return converter;
  }

  iconv_t toUnicode_;
  iconv_t fromUnicode_;
};
