/*
 * Derives an instance name from the program folder, alike for any slash style, and decides from a
 * creation's outcome whether to run, end or report failure.
 */
#include "SingleCopy.h"

#include "Digest.h"
#include "TextRules.h"

namespace {
constexpr unsigned long kErrorAlreadyExists = 183;  // ERROR_ALREADY_EXISTS
}  // namespace

std::string InstanceName(std::string_view programFolder) {
  std::string folder = LowerCase(programFolder);
  // A slash and a backslash name the same folder.
  for (char& c : folder) {
    if (c == '\\') c = '/';
  }
  return "Vantrel by Kelm:" + StoredTextDigest(folder);
}

InstanceAction DecideInstance(bool created, unsigned long error) {
  // Tested first: Windows can return a valid handle to an existing object along with this error,
  // so created may be true here too.
  if (error == kErrorAlreadyExists) return InstanceAction::EndSilently;
  return created ? InstanceAction::Run : InstanceAction::ReportFailure;
}
