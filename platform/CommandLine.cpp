#include "platform/CommandLine.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "platform/Version.h"

namespace platform {
namespace {

std::string& RecordedCommandLine() {
  static std::string commandLine;
  return commandLine;
}

bool NeedsQuotes(const std::string& part) {
  const bool wrapped = part.size() >= 2 && part.front() == '"' && part.back() == '"';
  return !wrapped && part.find(' ') != std::string::npos;
}

// The program path is read back as the text up to the first space, or,
// when it begins with a double quote, up to the next lone one. Folder names
// may hold both, so inside the quotes each double quote is doubled.
std::string ProgramPart(const std::string& program) {
  if (program.find_first_of(" \"") == std::string::npos) return program;
  std::string quoted = "\"";
  for (const char c : program) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + '"';
}

// The running program's real path as the system's bytes, or "".
std::string RealProgramPath() {
  std::string path(PATH_MAX, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return "";
  path.resize(static_cast<std::size_t>(length));
  return path;
}

}  // namespace

std::string BuildCommandLine(int argc, const char* const* argv) {
  if (argc <= 0) return "";
  const std::string program = ProgramPart(argv[0]);
  return argc == 1 ? program : program + ' ' + BuildArgumentLine(argc - 1, argv + 1);
}

std::string BuildArgumentLine(int argc, const char* const* argv) {
  std::string arguments;
  for (int i = 0; i < argc; ++i) {
    const std::string part = argv[i];
    if (i > 0) arguments += ' ';
    arguments += NeedsQuotes(part) ? '"' + part + '"' : part;
  }
  return arguments;
}

void SetProcessCommandLine(std::string commandLine) { RecordedCommandLine() = std::move(commandLine); }

const std::string& ProcessCommandLine() { return RecordedCommandLine(); }

std::string BuildProgramCommandLine(int argc, const char* const* argv) {
  const std::string realPath = RealProgramPath();
  if (argc == 0 || realPath.empty()) return BuildCommandLine(argc, argv);
  std::vector<const char*> arguments(argv, argv + argc);
  arguments[0] = realPath.c_str();
  return BuildCommandLine(argc, arguments.data());
}

bool AnswerInfoOption(int argc, const char* const* argv, std::string_view program, std::string_view usage) {
  if (argc != 2) return false;
  const std::string_view option = argv[1];
  std::string answer;
  if (option == "--version") {
    answer = std::string(program) + " (Tavelline) " + std::string(kVersionText) + "\n";
  } else if (option == "--help") {
    answer = std::string(usage);
  } else {
    return false;
  }
  std::fwrite(answer.data(), 1, answer.size(), stdout);
  return true;
}

std::string RunningProgramPath() { return RealProgramPath(); }

std::string RunningProgramFolder() {
  const std::string path = RunningProgramPath();
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool HasDisplay() {
  const char* platformName = std::getenv("QT_QPA_PLATFORM");
  if (platformName && *platformName) return true;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace platform
