// launch: starts a program with an exact command line and environment, as
// another Windows program would, and reports its pid (and exit code).
//
// Wine takes windir and temp from its registry, not from the Unix
// environment; variables set here with SetEnvironmentVariable do reach the
// child. Arguments are taken in UTF-16 and passed on so.

#include <windows.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ToolSupport.h"

namespace {

const char kUsage[] =
    "usage: launch [--env NAME=VALUE]... [--wait MS] [--show normal|minimized|hidden] APPNAME "
    "[CMDLINE]\n";

struct Launch {
  std::vector<std::pair<std::string, std::string>> env;
  std::optional<unsigned> waitMs;
  std::optional<WORD> show;
  std::string application;
  std::string commandLine;
};

WORD ParseShow(const std::string& word) {
  if (word == "normal") return SW_SHOWNORMAL;
  if (word == "minimized") return SW_SHOWMINNOACTIVE;
  if (word == "hidden") return SW_HIDE;
  throw UsageError("unknown --show " + word);
}

// Options stop at APPNAME: the command line after it is passed on as it is,
// even when it looks like an option.
Launch ParseLaunch(int argc, char** argv) {
  Launch launch;
  int i = 1;
  for (; i < argc && std::string(argv[i]).rfind("--", 0) == 0; i += 2) {
    const std::string option = argv[i];
    if (i + 1 == argc) throw UsageError(option + " needs a value");
    const std::string value = argv[i + 1];
    if (option == "--env") {
      const auto equals = value.find('=');
      if (equals == 0 || equals == std::string::npos) throw UsageError("not NAME=VALUE: " + value);
      launch.env.push_back({value.substr(0, equals), value.substr(equals + 1)});
    } else if (option == "--wait") {
      launch.waitMs = static_cast<unsigned>(ParseNumber(value));
    } else if (option == "--show") {
      launch.show = ParseShow(value);
    } else {
      throw UsageError("unknown option " + option);
    }
  }
  if (i == argc) throw UsageError("missing APPNAME");
  if (argc - i > 2) throw UsageError(std::string("unexpected ") + argv[i + 2]);
  launch.application = argv[i];
  launch.commandLine = argc - i == 2 ? argv[i + 1] : argv[i];
  return launch;
}

UniqueFile OpenInheritableNul() {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  UniqueFile nul(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!nul) throw std::runtime_error("cannot open NUL");
  return nul;
}

int Run(const Launch& launch) {
  for (const auto& [name, value] : launch.env) {
    if (!SetEnvironmentVariableW(Wide(name).c_str(), Wide(value).c_str())) {
      throw std::runtime_error("cannot set " + name);
    }
  }
  // The child's standard handles are NUL, and launch's own are not passed
  // on: under Wine a child holding them keeps the pipes of whoever reads
  // launch's output open, and that reader would wait for the child to end.
  for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    SetHandleInformation(GetStdHandle(which), HANDLE_FLAG_INHERIT, 0);
  }
  const UniqueFile nul = OpenInheritableNul();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nul.get();
  if (launch.show) {
    startup.dwFlags |= STARTF_USESHOWWINDOW;
    startup.wShowWindow = *launch.show;
  }
  // CreateProcessW may write into the command line.
  std::wstring commandLine = Wide(launch.commandLine);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(Wide(launch.application).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                      0, nullptr, nullptr, &startup, &started)) {
    throw std::runtime_error("cannot start " + launch.application + " (error " +
                             std::to_string(GetLastError()) + ")");
  }
  const UniqueHandle process(started.hProcess);
  const UniqueHandle thread(started.hThread);
  std::printf("pid=%lu\n", started.dwProcessId);
  std::fflush(stdout);
  if (!launch.waitMs) return kExitDone;

  if (WaitForSingleObject(process.get(), *launch.waitMs) != WAIT_OBJECT_0) {
    throw NotFound("still running after " + std::to_string(*launch.waitMs) + " ms");
  }
  DWORD exitCode = 0;
  GetExitCodeProcess(process.get(), &exitCode);
  std::printf("exit=%lu\n", exitCode);
  return kExitDone;
}

}  // namespace

int main() {
  UseBinaryOutput();
  Utf8Arguments arguments;
  try {
    return Run(ParseLaunch(arguments.argc(), arguments.argv()));
  } catch (const UsageError& error) {
    std::fprintf(stderr, "launch: %s\n%s", error.what(), kUsage);
    return kExitUsage;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "launch: %s\n", error.what());
    return kExitNotFound;
  }
}
