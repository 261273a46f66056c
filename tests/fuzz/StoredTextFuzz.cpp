// Stored text files in any form: the whole input is a file's bytes. Reading
// gives valid UTF-8 in every form and code page, Western and Japanese;
// writing keeps the code page while it holds the text and reads back exactly;
// the first line is the decoded text's, from one decoding of the line alone;
// a settings file turned to UTF-16 keeps its text; an installation log keeps
// its form and stays intact once stamped.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>

#include "IconvCodePage.h"
#include "InstallLog.h"
#include "Require.h"
#include "ShortcutScript.h"
#include "TextRules.h"
#include "Unicode.h"

namespace {
bool IsValidUtf8(const std::string& text) { return Utf8FromUtf16(Utf16FromUtf8(text)) == text; }

// A page that counts what it is given to decode.
class CountingPage final : public CodePage {
 public:
  explicit CountingPage(const CodePage& page) : page_(page) {}
  std::u16string Decode(std::string_view bytes) const override {
    ++calls;
    decoded += bytes.size();
    return page_.Decode(bytes);
  }
  std::optional<std::string> Encode(std::u16string_view text) const override {
    return page_.Encode(text);
  }
  mutable std::size_t calls = 0;
  mutable std::size_t decoded = 0;

 private:
  const CodePage& page_;
};

void CheckPage(const std::string& bytes, const CodePage& page) {
  const std::string text = DecodeStored(bytes, page);
  Require(IsValidUtf8(text), "stored text reads as valid UTF-8");
  const CountingPage counting(page);
  Require(FirstStoredLine(bytes, counting) == FirstLine(text),
          "the first line is the decoded text's");
  Require(counting.calls <= 1 && counting.decoded <= bytes.size(),
          "the first line is decoded once, from no more than its bytes");
  for (const TextForm form : {TextForm::kUtf8, TextForm::kUtf16}) {
    const std::string stored = EncodeStored(text, page, form);
    Require(DecodeStored(stored, page) == text, "written text reads back as it was");
  }
  const std::optional<std::string> exact = page.Encode(page.Decode(bytes));
  if (StoredForm(bytes) == TextForm::kCodePage && exact == bytes) {
    Require(EncodeStored(text, page, TextForm::kUtf8) == bytes,
            "a file the page holds is written back byte for byte");
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  static const IconvCodePage japanese("CP932");
  CheckPage(bytes, japanese);
  const CodePage& page = Windows1252();
  CheckPage(bytes, page);
  const std::string text = DecodeStored(bytes, page);
  Require(IsValidUtf8(text), "stored text reads as valid UTF-8");

  for (const TextForm form : {TextForm::kUtf8, TextForm::kUtf16}) {
    const std::string stored = EncodeStored(text, page, form);
    Require(DecodeStored(stored, page) == text, "written text reads back as it was");
    const bool fits = FitsCodePage(text, page);
    Require((StoredForm(stored) == TextForm::kCodePage) ==
                (fits && StoredForm(*ToCodePage(text, page)) == TextForm::kCodePage),
            "the code page is kept exactly while it holds the text");
    if (StoredForm(stored) != TextForm::kCodePage) {
      Require(StoredForm(stored) == form, "otherwise the form asked for");
    }
  }
  if (StoredForm(bytes) == TextForm::kCodePage) {
    Require(EncodeStored(text, page, TextForm::kUtf8) == bytes,
            "a file in the code page is written back byte for byte");
  }

  const std::optional<std::string> profile = ProfileInUnicodeForm(bytes, page);
  Require(profile.has_value() == (StoredForm(bytes) != TextForm::kUtf16 &&
                                  StoredForm(bytes) != TextForm::kUtf16BigEndian),
          "only a file not yet in UTF-16 is turned");
  if (profile) {
    Require(StoredForm(*profile) == TextForm::kUtf16 && DecodeStored(*profile, page) == text,
            "a turned settings file keeps every line");
  }

  // The same bytes as the block a log gets, and as a whole script.
  FuzzedDataProvider choices(data, size);
  const std::string block = choices.ConsumeRandomLengthString(64);
  const std::string logged = LogWithBlock(bytes, block, page);
  if (StoredForm(bytes) == TextForm::kCodePage && FitsCodePage(block, page)) {
    Require(StoredForm(logged) == TextForm::kCodePage, "a log keeps the code page while it can");
  }
  if (const std::optional<std::string> stamped = StampedStoredLog(logged)) {
    Require(StoredForm(*stamped) == StoredForm(logged), "a stamp keeps the log's form");
    const std::optional<std::string> intact = IntactLogText(*stamped, page);
    Require(intact.has_value(), "a stamped log is intact");
    Require(*intact == DecodeStored(*stamped, page), "an intact log reads as its text");
  }
  if (const auto script = ReadStoredShortcutScript(bytes, page)) {
    for (const ShortcutEntry& entry : script->startMenu) {
      Require(IsValidUtf8(entry.target) && IsValidUtf8(entry.linkName), "script texts are UTF-8");
    }
  }
  return 0;
}
