#include "tavelone/shell/DefinitionsFile.h"

#include "html/CodePage.h"
#include "platform/FileIO.h"
#include "tavelone/shell/TextRules.h"

namespace tavelone {
namespace {

bool IsHeader(std::string_view line, const std::string& header) {
  return html::UpperAnsi(TrimSpaces(line)) == header;
}

bool EndsSection(std::string_view line) {
  return line.starts_with('[') || TrimSpaces(line).empty();
}

bool IsComment(std::string_view line) {
  return line.starts_with("//") || line.starts_with(';');
}

}  // namespace

std::vector<std::string_view> SplitDefinitionLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\r', start);
    if (end == std::string_view::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
    if (start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

std::vector<std::string> ReadSection(std::string_view bytes, std::string_view sectionName) {
  const std::vector<std::string_view> lines = SplitDefinitionLines(bytes);
  const std::string header = "[" + html::UpperAnsi(sectionName) + "]";
  std::size_t i = 0;
  while (i < lines.size() && !IsHeader(lines[i], header)) ++i;
  std::vector<std::string> entries;
  for (++i; i < lines.size() && !EndsSection(lines[i]); ++i) {
    if (!IsComment(lines[i])) entries.emplace_back(lines[i]);
  }
  return entries;
}

DefinitionTables ParseDefinitions(std::string_view bytes) {
  DefinitionTables tables;
  tables.LST = ReadSection(bytes, "Sections");
  tables.DAT = ReadSection(bytes, "CheckFinish");
  tables.SPINFO = ReadSection(bytes, "Options");
  tables.SPIX = ReadSection(bytes, "Special");
  return tables;
}

bool LoadDefinitions(const std::string& path, DefinitionTables* tables, std::string* reason) {
  std::string bytes;
  if (!platform::ReadWholeFile(path, &bytes, reason)) return false;
  *tables = ParseDefinitions(bytes);
  return true;
}

}  // namespace tavelone
