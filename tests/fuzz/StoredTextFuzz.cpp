// Stored text files in any form: the whole input is a file's bytes. Reading
// gives valid UTF-8 in every form; writing keeps the code page while it holds
// the text and reads back exactly; a settings file turned to UTF-16 keeps its
// text; an installation log keeps its form and stays intact once stamped.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>

#include "InstallLog.h"
#include "Require.h"
#include "ShortcutScript.h"
#include "Unicode.h"

namespace {
bool IsValidUtf8(const std::string& text) { return Utf8FromUtf16(Utf16FromUtf8(text)) == text; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const CodePage& page = Windows1252();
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
  Require(profile.has_value() == (StoredForm(bytes) != TextForm::kUtf16),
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
