#include "tavel/shell/AppPaths.h"

#include "platform/CodePage.h"
#include "tavel/shell/TextRules.h"
#include "platform/CommandLine.h"

namespace tavel {
namespace {

constexpr std::size_t kCommandLineLimit = 65533;

std::string_view ProgramWord(std::string_view commandLine) {
  std::string_view text = commandLine.substr(0, kCommandLineLimit);
  text = TrimSpaces(text.substr(0, text.find('\0')));
  if (text.starts_with('"')) {
    text.remove_prefix(1);
    if (!text.empty()) text.remove_suffix(1);
    return text.substr(0, text.find('"'));
  }
  return text.substr(0, text.find(' '));
}

}  // namespace

ProgramPathRecord MakeProgramPathRecord(std::string_view commandLine,
                                        std::string_view runningProgramFolder) {
  const std::string_view program = ProgramWord(commandLine);
  const std::size_t separator = program.find_last_of("\\/");
  std::string folder;
  std::string_view fileName = program;
  if (separator != std::string_view::npos) {
    folder = program.substr(0, separator + 1);
    fileName = program.substr(separator + 1);
  } else {
    folder = runningProgramFolder;
  }

  const std::size_t dot = fileName.rfind('.');
  const std::string baseName = dot == std::string_view::npos
                                   ? std::string(fileName) + "."
                                   : std::string(fileName.substr(0, dot + 1));
  ProgramPathRecord record;
  if (baseName == platform::LowerAnsi(baseName)) {
    record.caseMode = 1;
  } else if (baseName == platform::UpperAnsi(baseName)) {
    record.caseMode = 2;
  } else {
    record.caseMode = 3;
  }
  record.prefix = folder + baseName;
  record.programPath = folder + std::string(fileName);
  record.folder = std::move(folder);
  return record;
}

std::string AppBaseFile(const ProgramPathRecord& record, std::string_view extension) {
  if (extension == std::string_view("\0", 1)) return record.programPath;
  if (extension == "1") return record.folder;
  const std::string lower = platform::LowerAnsi(extension);
  const std::string upper = platform::UpperAnsi(extension);
  if (extension == lower || extension == upper) {
    if (record.caseMode == 2) return record.prefix + upper;
    if (record.caseMode == 1) return record.prefix + lower;
  }
  return record.prefix + std::string(extension);
}

std::string AppBaseFile(std::string_view extension) {
  static const ProgramPathRecord record =
      MakeProgramPathRecord(platform::ProcessCommandLine(), platform::RunningProgramFolder());
  return AppBaseFile(record, extension);
}

DocumentArgument ParseDocumentArgument(std::string_view commandLine) {
  // A NUL stays in the argument: it marks a name the code page could not
  // hold, which must fail to load rather than open a file of another name.
  std::string_view rest = commandLine;
  const std::size_t lead = rest.find_first_not_of(' ');
  rest = lead == std::string_view::npos ? std::string_view() : rest.substr(lead);
  if (rest.starts_with('"')) {
    const std::size_t close = rest.find('"', 1);
    rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
  } else {
    const std::size_t space = rest.find(' ');
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space);
  }
  const std::size_t argStart = rest.find_first_not_of(' ');
  DocumentArgument argument;
  argument.raw = argStart == std::string_view::npos ? "" : std::string(rest.substr(argStart));
  argument.path = argument.raw;
  if (argument.raw == "\"") {
    argument.malformed = true;
    argument.path.clear();
  } else if (argument.raw.size() >= 2 && argument.raw.front() == '"' && argument.raw.back() == '"') {
    argument.path = argument.raw.substr(1, argument.raw.size() - 2);
  }
  return argument;
}

}  // namespace tavel
