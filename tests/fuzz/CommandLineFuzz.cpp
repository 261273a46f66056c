// The companion's command line: its own path stripped from the raw line, the
// switch table, the read-me path and the Startup request with its link name.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "CommandLine.h"
#include "Require.h"
#include "Switches.h"

namespace {

// Splits each fuzzer input into an own path, an argument, a raw command line and a few spare bits,
// then checks the command-line functions against rules restated here in simpler code. The argument
// is tried both directly and as the text left after stripping the raw line, so the switch and
// Startup checks also see stripped text. The last check builds a well-formed path instead, because
// random bytes would seldom form one. Nothing is kept between inputs, and the order in which the
// entry point draws its values decides what a saved input means.
char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters are folded, so bytes from 0x80 up must match exactly and the locale has no
// influence.
bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// The path as another writer may spell it: ASCII letters in either case.
std::string FlipCase(std::string text, std::uint64_t bits) {
  // The lowest bit decides for the current character, and the word is rotated rather than shifted,
  // so after 64 characters the pattern starts again instead of running out into zeros. With bits 5
  // (binary 101), "abc" becomes "AbC".
  for (std::size_t i = 0; i < text.size(); ++i, bits = bits >> 1 | bits << 63) {
    if (!(bits & 1)) continue;
    char& c = text[i];
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  // The size test must come first: for a text shorter than the tail the subtraction would wrap
  // round and substr would throw.
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

void CheckArgumentText(const std::string& ownPath, const std::string& argument,
                       const std::string& anyLine, std::uint64_t caseBits) {
  // Holds for any line, even one that does not begin with the own path: text may go from the front
  // only, and what is left is unaltered.
  Require(EndsWith(anyLine, ArgumentTextFrom(anyLine, ownPath)),
          "the argument text is the end of the command line");
  // An own path that itself starts with a quote could be taken for the quoted form, so only the
  // rule above is demanded of it.
  if (!ownPath.empty() && ownPath.front() == '"') return;
  Require(ArgumentTextFrom(ownPath + " " + argument, ownPath) == argument,
          "the own path and one blank are stripped");
  Require(ArgumentTextFrom(FlipCase(ownPath, caseBits) + " " + argument, ownPath) == argument,
          "the own path is recognised in any letter case");
  Require(ArgumentTextFrom(ownPath, ownPath).empty(), "the own path alone leaves no argument");
  // A quote inside the path would end the quoted form too early, so this form is tried only
  // without one.
  if (ownPath.find('"') == std::string::npos) {
    Require(ArgumentTextFrom('"' + ownPath + "\" " + argument, ownPath) == argument,
            "a quoted own path and one blank are stripped");
  }
  // More than 4 characters, so that something is left in front: "a.exe" is tried as "a", but a
  // bare ".exe" would leave an empty path.
  if (ownPath.size() > 4 && SameNoCase(ownPath.substr(ownPath.size() - 4), ".exe")) {
    const std::string withoutExe = ownPath.substr(0, ownPath.size() - 4);
    Require(ArgumentTextFrom(withoutExe + " " + argument, ownPath) == argument,
            "the own path without \".exe\" is stripped");
  }
}

// The switch table, written out from its rules.
Request ExpectedRequest(std::string_view argument) {
  // The order of these tests is the rule. The first three compare the whole text, the read-me only
  // its first seven characters, and the colon comes last: "/readme c:\x" is a read-me although it
  // holds a colon, while "/makeini:" equals no switch and so counts as a Startup request.
  if (SameNoCase(argument, "/makeini")) return Request::MakeIni;
  if (SameNoCase(argument, "/configuration")) return Request::Configuration;
  if (SameNoCase(argument, "/changebrowser")) return Request::ChangeBrowser;
  if (SameNoCase(argument.substr(0, 7), "/readme")) return Request::Readme;
  if (argument.find(':') != std::string_view::npos) return Request::StartupShortcut;
  return Request::About;
}

void CheckSwitches(const std::string& argument, char anyCharacter) {
  Require(ClassifyArgument(argument) == ExpectedRequest(argument),
          "the first matching switch wins");
  // Eight characters stand before the argument, the seven of the switch and one of any value, so
  // the path starts at index 8 whatever the separator is, even a zero byte.
  const std::string readme = "/ReAdMe" + std::string(1, anyCharacter) + argument;
  Require(ClassifyArgument(readme) == Request::Readme, "any /readme request is a read-me");
  Require(ReadmePathFrom(readme) == argument, "the read-me path starts at the ninth character");
  // The guard keeps substr from throwing on texts shorter than 8; at exactly 8 both branches give
  // an empty path.
  Require(ReadmePathFrom(argument) == (argument.size() > 8 ? argument.substr(8) : ""),
          "a short text gives an empty read-me path");
}

void CheckLinkName(const std::string& target) {
  const std::string name = StartupLinkName(target);
  Require(name.find_first_of(":\\") == std::string::npos, "a link name holds no ':' or '\\'");
  // A backslash is replaced one for one while a colon vanishes, so the length follows from the
  // colons alone: "c:\ab\cd" has 8 characters and one colon, and its name "c-ab-cd" has 7.
  std::size_t colons = 0;
  for (char c : target) colons += c == ':';
  Require(name.size() == target.size() - colons, "only colons are dropped");
  Require(StartupLinkName(name) == name, "a link name is its own link name");
  const std::string last = LastFolderName(target);
  Require(last.find('\\') == std::string::npos && EndsWith(target, last),
          "the last folder name is the end of the path, without backslash");
}

void CheckStartupRequest(const std::string& argument) {
  const StartupRequest request = ParseStartupRequest(argument);
  // substr stops at the end of a short text, so an argument under five characters matches neither
  // verb and must parse as None.
  const std::string_view verb = std::string_view(argument).substr(0, 5);
  if (verb != "Start" && verb != "EndIt") {
    Require(request.verb == StartupVerb::None, "only Start and EndIt in exact case act");
    return;
  }
  // A refusal is accepted here without asking for its reason; CheckOrdinaryTarget covers the other
  // side, that ordinary paths get through.
  if (request.verb == StartupVerb::None) return;  // refused
  Require(request.verb == (verb == "Start" ? StartupVerb::Start : StartupVerb::EndIt),
          "the verb is the one written");
  // One of the two five-letter verbs has matched, so substr(5) cannot throw; the target may still
  // be empty.
  Require(request.target == argument.substr(5), "the target is taken as received");
  Require(request.linkName == StartupLinkName(request.target), "the link name follows its rule");
  // An accepted link name stays in the Startup folder.
  Require(request.linkName.find_first_of(":\\/") == std::string::npos,
          "an accepted link name holds no drive and no separator");
  Require(request.linkName.find("..") == std::string::npos, "an accepted link name holds no ..");
}

// A tray program's path as it sends it: a drive, then folder names of
// ordinary characters. Such a request is never refused.
void CheckOrdinaryTarget(FuzzedDataProvider& choices) {
  static constexpr char kNameCharacters[] = "abcxyzABCXYZ019 -_~()'&";
  std::string target(1, static_cast<char>('a' + choices.ConsumeIntegralInRange(0, 25)));
  target += ":";
  // The expected link name grows beside the target: folders "ab" and "d.x" on drive c give the
  // target "c:\ab\d.x" and the name "c-ab-d.x".
  std::string expected(1, target.front());
  const int folders = choices.ConsumeIntegralInRange(1, 5);
  for (int i = 0; i < folders; ++i) {
    std::string folder;
    const int length = choices.ConsumeIntegralInRange(1, 8);
    for (int k = 0; k < length; ++k) {
      // sizeof counts the closing zero byte, so minus 2 is the index of the last real character;
      // minus 1 would let a zero byte into the path.
      folder += kNameCharacters[choices.ConsumeIntegralInRange<std::size_t>(
          0, sizeof kNameCharacters - 2)];
    }
    // The name characters hold no dot, and this one stands between an ordinary character and an x,
    // so ".." cannot arise and give a reason to refuse.
    if (choices.ConsumeBool()) folder += ".x";  // one dot, as in a folder "Kelm.1"
    target += "\\" + folder;
    expected += "-" + folder;
  }
  const bool start = choices.ConsumeBool();
  const StartupRequest request = ParseStartupRequest((start ? "Start" : "EndIt") + target);
  Require(request.verb == (start ? StartupVerb::Start : StartupVerb::EndIt),
          "an ordinary tray path is accepted");
  Require(request.linkName == expected, "colons go, backslashes become dashes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider choices(data, size);
  // When the input runs out, the provider still gives empty strings and the lowest value of a
  // range, so even an empty input goes through all the checks.
  const std::string ownPath = choices.ConsumeRandomLengthString(80);
  const std::string argument = choices.ConsumeRandomLengthString(200);
  const std::uint64_t caseBits = choices.ConsumeIntegral<std::uint64_t>();
  const char anyCharacter = choices.ConsumeIntegral<char>();
  const std::string anyLine = choices.ConsumeRandomLengthString(300);

  CheckArgumentText(ownPath, argument, anyLine, caseBits);
  CheckSwitches(argument, anyCharacter);
  CheckSwitches(ArgumentTextFrom(anyLine, ownPath), anyCharacter);
  CheckLinkName(argument);
  CheckStartupRequest(argument);
  CheckStartupRequest(ArgumentTextFrom(anyLine, ownPath));
  CheckOrdinaryTarget(choices);
  return 0;
}
