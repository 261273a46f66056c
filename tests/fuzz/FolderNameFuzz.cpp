// The Start Menu folder name check: the whole input is the name.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "FolderNameRules.h"
#include "Require.h"

namespace {
// The twelve characters a folder name must not hold, as the chooser lists them.
constexpr std::string_view kRefused = "\\/\"*?#:<>|,;";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  bool refusedSeen = false;
  for (const char c : name) {
    const bool refused = kRefused.find(c) != std::string_view::npos;
    Require(IsIllegalFolderNameCharacter(static_cast<unsigned char>(c)) == refused,
            "exactly the twelve characters are refused");
    refusedSeen |= refused;
  }
  // The input as typed UTF-16 units: only the twelve themselves are refused,
  // never a character that merely ends in one of their bytes.
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const auto unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
    const bool refused =
        unit < 0x80 && kRefused.find(static_cast<char>(unit)) != std::string_view::npos;
    Require(IsIllegalFolderNameCharacter(unit) == refused,
            "a typed character is refused only when it is one of the twelve");
  }
  Require(IsLegalFolderName(name) == !refusedSeen,
          "a name is legal exactly when it holds none of the twelve");

  // Legal in two parts is legal as a whole, and the other way round.
  FuzzedDataProvider choices(data, size);
  const std::size_t cut = choices.ConsumeIntegralInRange<std::size_t>(0, name.size());
  const std::string_view whole(name);
  Require(IsLegalFolderName(whole) ==
              (IsLegalFolderName(whole.substr(0, cut)) && IsLegalFolderName(whole.substr(cut))),
          "legality holds for every part");
  return 0;
}
