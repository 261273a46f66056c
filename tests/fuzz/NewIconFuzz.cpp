// "NewIcon": the whole input is the file, of which the first line counts.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "Require.h"
#include "TextRules.h"
#include "IconPictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  const std::string line(FirstLine(file));
  const auto picture = PictureFromNewIconLine(line);
  if (picture) {
    Require(*picture >= kFirstTrayPicture && *picture < kFirstTrayPicture + kTrayPictures,
            "a picture is 101 to 104");
    Require(line.find_first_of("0123456789") != std::string::npos,
            "only a line with a digit names a picture");
  }

  // A number as the chooser writes it, with blanks around: that picture, or
  // none when there is no such picture.
  FuzzedDataProvider choices(data, size);
  const int number = choices.ConsumeIntegralInRange(-3, 8);
  const std::string written = std::string(choices.ConsumeIntegralInRange(0, 3), ' ') +
                              std::to_string(number) +
                              std::string(choices.ConsumeIntegralInRange(0, 3), ' ');
  const auto chosen = PictureFromNewIconLine(written);
  if (number >= 0 && number < kTrayPictures) {
    Require(chosen == TrayPictureFor(number), "a written number names its picture");
  } else {
    Require(!chosen, "a number without a picture names none");
  }
  return 0;
}
