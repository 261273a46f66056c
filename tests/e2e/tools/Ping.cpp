// ping.exe HWND STOPFILE LIMIT_MS: asks the window for WM_NULL from this
// process, again and again, until STOPFILE exists or LIMIT_MS have passed,
// and prints how long the longest answer took: whether the window's thread
// kept answering meanwhile. "pinging" is printed once the first answer is in.
#include "ToolSupport.h"

namespace {
constexpr UINT kAnswerLimitMs = 60000;
constexpr DWORD kGapMs = 10;

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}
}  // namespace

int main() {
  UseBinaryOutput();
  Utf8Arguments arguments;
  try {
    Args args(arguments.argc(), arguments.argv(), 1, {});
    const HWND window = ParseHwnd(args.Next("window"));
    const std::string stopFile = args.Next("stop file");
    const ULONGLONG limit = ParseNumber(args.Next("limit"));
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const ULONGLONG end = GetTickCount64() + limit;
    double longest = 0;
    unsigned answers = 0;
    unsigned unanswered = 0;
    while (GetTickCount64() < end &&
           GetFileAttributesW(Wide(stopFile).c_str()) == INVALID_FILE_ATTRIBUTES) {
      LARGE_INTEGER before, after;
      QueryPerformanceCounter(&before);
      DWORD_PTR result = 0;
      const bool answered =
          SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerLimitMs, &result) != 0;
      QueryPerformanceCounter(&after);
      if (!answered && !IsWindow(window)) break;
      longest = std::max(longest, Milliseconds(before, after, frequency));
      answered ? ++answers : ++unanswered;
      if (answers + unanswered == 1) {
        std::printf("pinging\n");
        std::fflush(stdout);
      }
      Sleep(kGapMs);
    }
    std::printf("longest_ms=%.1f\nanswers=%u\nunanswered=%u\n", longest, answers, unanswered);
    return kExitDone;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "ping: %s\n", error.what());
    return kExitUsage;
  }
}
