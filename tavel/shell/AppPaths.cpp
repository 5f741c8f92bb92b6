#include "tavel/shell/AppPaths.h"

#include <algorithm>

#include "html/CodePage.h"
#include "tavel/shell/TextRules.h"
#include "platform/CommandLine.h"

namespace tavel {
namespace {

constexpr std::size_t kCommandLineLimit = 65533;

// A word that begins with a double quote runs to the next lone double
// quote; a doubled one inside stands for one double quote, so a program in
// any folder can be named. The word without its quotes, and the offset just
// behind its closing quote (the end of text when it has none).
struct QuotedWord {
  std::string word;
  std::size_t end = 0;
};

QuotedWord ReadQuotedWord(std::string_view text) {
  QuotedWord quoted;
  std::size_t i = 1;
  for (; i < text.size(); ++i) {
    if (text[i] == '"') {
      if (i + 1 == text.size() || text[i + 1] != '"') break;
      ++i;
    }
    quoted.word += text[i];
  }
  quoted.end = i < text.size() ? i + 1 : text.size();
  return quoted;
}

std::string ProgramWord(std::string_view commandLine) {
  std::string_view text = commandLine.substr(0, kCommandLineLimit);
  text = TrimSpaces(text.substr(0, text.find('\0')));
  if (text.starts_with('"')) return ReadQuotedWord(text).word;
  return std::string(text.substr(0, text.find(' ')));
}

}  // namespace

ProgramPathRecord MakeProgramPathRecord(std::string_view commandLine,
                                        std::string_view runningProgramFolder) {
  const std::string programWord = ProgramWord(commandLine);
  const std::string_view program = programWord;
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
  if (baseName == html::LowerAnsi(baseName)) {
    record.caseMode = 1;
  } else if (baseName == html::UpperAnsi(baseName)) {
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
  const std::string lower = html::LowerAnsi(extension);
  const std::string upper = html::UpperAnsi(extension);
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

namespace {

// "LINE" or "LINE:COL", both whole numbers from 1.
bool ReadPlace(std::string_view text, long* line, long* column) {
  const auto number = [](std::string_view digits, long* value) {
    if (digits.empty() || digits.size() > 9) return false;
    *value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      *value = *value * 10 + (c - '0');
    }
    return *value > 0;
  };
  const std::size_t colon = text.find(':');
  *column = 0;
  if (colon == std::string_view::npos) return number(text, line);
  return number(text.substr(0, colon), line) && number(text.substr(colon + 1), column);
}

}  // namespace

DocumentArgument ParseDocumentArgument(std::string_view commandLine) {
  // A NUL stays in the argument: it marks a name the code page could not
  // hold, which must fail to load rather than open a file of another name.
  std::string_view rest = commandLine;
  const std::size_t lead = rest.find_first_not_of(' ');
  rest = lead == std::string_view::npos ? std::string_view() : rest.substr(lead);
  if (rest.starts_with('"')) {
    rest = rest.substr(ReadQuotedWord(rest).end);
  } else {
    const std::size_t space = rest.find(' ');
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space);
  }
  const std::size_t argStart = rest.find_first_not_of(' ');
  DocumentArgument argument;
  argument.raw = argStart == std::string_view::npos ? "" : std::string(rest.substr(argStart));
  std::string_view document = argument.raw;
  if (document.starts_with('+')) {
    const std::size_t space = document.find(' ');
    const std::string_view place = document.substr(1, space == std::string_view::npos ? space : space - 1);
    long line = 0;
    long column = 0;
    if (space != std::string_view::npos && ReadPlace(place, &line, &column)) {
      argument.line = line;
      argument.column = column;
      document = document.substr(space);
      document = document.substr(std::min(document.size(), document.find_first_not_of(' ')));
    }
  }
  argument.path = std::string(document);
  if (document == "\"") {
    argument.malformed = true;
    argument.path.clear();
  } else if (document.size() >= 2 && document.front() == '"' && document.back() == '"') {
    argument.path = std::string(document.substr(1, document.size() - 2));
  }
  // FILE:LINE or FILE:LINE:COL, as compilers and tavel-tool lint print it.
  for (int parts = 2; parts >= 1 && argument.pathBeforePlace.empty(); --parts) {
    std::size_t colon = argument.path.size();
    for (int i = 0; i < parts && colon != std::string::npos && colon > 0; ++i) {
      colon = argument.path.rfind(':', colon - 1);
    }
    if (colon == std::string::npos || colon == 0) continue;
    long line = 0;
    long column = 0;
    if (ReadPlace(std::string_view(argument.path).substr(colon + 1), &line, &column) && (parts == 2) == (column > 0)) {
      argument.pathBeforePlace = argument.path.substr(0, colon);
      argument.placeLine = line;
      argument.placeColumn = column;
    }
  }
  return argument;
}

}  // namespace tavel
