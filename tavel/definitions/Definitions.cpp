#include "tavel/definitions/Definitions.h"

#include <algorithm>

#include "html/CodePage.h"
#include "tavel/shell/TextRules.h"
#include "platform/FileIO.h"

namespace tavel {
namespace {

bool IsSkipped(std::string_view trimmed) {
  return trimmed.empty() || trimmed.starts_with("//") || trimmed.starts_with(";");
}

// Calls keep(trimmedLine) for every kept line of the section under header,
// until the section ends or keep returns false.
template <typename Keep>
void ReadSection(const std::vector<std::string_view>& lines, std::string_view header, Keep keep) {
  for (std::size_t i = FindSection(lines, header); i < lines.size(); ++i) {
    const std::string_view line = TrimSpaces(lines[i]);
    if (line.starts_with("[")) return;
    if (IsSkipped(line)) continue;
    if (!keep(line)) return;
  }
}

void ReadLines(const std::vector<std::string_view>& lines, std::string_view header,
               std::size_t capacity, bool lowerCase, std::vector<std::string>* table) {
  ReadSection(lines, header, [&](std::string_view line) {
    table->push_back(lowerCase ? html::LowerAnsi(line) : std::string(line));
    return table->size() < capacity;
  });
}

void ReadNameList(const std::vector<std::string_view>& lines, std::string_view header,
                  std::string* list) {
  list->assign(1, '\0');
  ReadSection(lines, header, [&](std::string_view line) {
    *list += html::UpperAnsi(line);
    *list += '\0';
    return true;
  });
}

}  // namespace

std::vector<std::string_view> SplitDefinitionLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t cr = bytes.find('\r', start);
    if (cr == std::string_view::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, cr - start));
    start = cr + 1;
    if (start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

std::size_t FindSection(const std::vector<std::string_view>& lines, std::string_view header) {
  const std::string wanted = html::LowerAnsi(header);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (html::LowerAnsi(TrimSpaces(lines[i])) == wanted) return i + 1;
  }
  return lines.size();
}

DefinitionTables ParseDefinitions(std::string_view bytes) {
  const std::vector<std::string_view> lines = SplitDefinitionLines(bytes);
  DefinitionTables tables;

  int kept = 0;
  ReadSection(lines, "[version]", [&](std::string_view line) {
    if (kept > 0) tables.DefinitionInfo += '\r';
    tables.DefinitionInfo += line;
    return ++kept < 3;
  });

  constexpr std::size_t kLarge = DefinitionTables::kLargeCapacity;
  constexpr std::size_t kSmall = DefinitionTables::kSmallCapacity;
  ReadLines(lines, "[tags]", kLarge, false, &tables.TagDefs);
  ReadNameList(lines, "[checkfinish]", &tables.CheckFinishTags);
  ReadLines(lines, "[options]", kLarge, false, &tables.OptionDefs);
  ReadNameList(lines, "[checkquotes]", &tables.CheckQuoteArgs);
  ReadLines(lines, "[elements]", kLarge, false, &tables.ElementDefs);
  ReadLines(lines, "[unformatedtags]", kSmall, true, &tables.UnformattedTags);
  ReadLines(lines, "[presets]", kSmall, false, &tables.Presets);
  ReadLines(lines, "[endtags]", kLarge, true, &tables.EndTagDefs);
  ReadNameList(lines, "[addresses]", &tables.AddressArgs);
  return tables;
}

bool LoadDefinitions(const std::string& path, DefinitionTables* tables) {
  std::string bytes;
  if (!platform::ReadWholeFile(path, &bytes)) return false;
  *tables = ParseDefinitions(bytes);
  return true;
}

bool NameListContains(std::string_view list, std::string_view name) {
  // Runs on every tag of a page at each refresh, so it walks the list entry
  // by entry, comparing lengths first, and upper-cases while comparing.
  std::size_t start = list.find('\0');
  while (start != std::string_view::npos) {
    const std::size_t end = list.find('\0', start + 1);
    if (end == std::string_view::npos) break;
    const std::string_view entry = list.substr(start + 1, end - start - 1);
    if (entry.size() == name.size() &&
        std::equal(entry.begin(), entry.end(), name.begin(),
                   [](char stored, char asked) { return stored == html::UpperAnsiChar(asked); })) {
      return true;
    }
    start = end;
  }
  return false;
}

NameSet::NameSet(std::string_view list) {
  for (std::size_t c = 0; c < upper_.size(); ++c) upper_[c] = html::UpperAnsiChar(static_cast<char>(c));
  std::size_t start = list.find('\0');
  while (start != std::string_view::npos) {
    const std::size_t end = list.find('\0', start + 1);
    if (end == std::string_view::npos) break;
    const std::string_view name = list.substr(start + 1, end - start - 1);
    // A look-up upper-cases the name it is given, so a listed name with a
    // lower-case letter never matches; leaving it out keeps that true.
    if (name.empty()) {
      empty_ = true;
    } else if (html::UpperAnsi(name) == name) {
      names_.push_back(name);
    }
    start = end;
  }
  const auto first = [](std::string_view name) { return static_cast<unsigned char>(name.front()); };
  std::stable_sort(names_.begin(), names_.end(),
                   [&](std::string_view a, std::string_view b) { return first(a) < first(b); });
  std::size_t at = 0;
  for (std::size_t c = 0; c < 256; ++c) {
    byFirst_[c] = at;
    while (at < names_.size() && first(names_[at]) == c) ++at;
  }
  byFirst_[256] = at;
}

bool NameSet::Contains(std::string_view name) const {
  if (name.empty()) return empty_;
  const auto upper = [&](char c) { return upper_[static_cast<unsigned char>(c)]; };
  const auto first = static_cast<unsigned char>(upper(name.front()));
  for (std::size_t i = byFirst_[first]; i < byFirst_[first + 1]; ++i) {
    const std::string_view entry = names_[i];
    if (entry.size() == name.size() && std::equal(entry.begin() + 1, entry.end(), name.begin() + 1,
                                                  [&](char stored, char asked) { return stored == upper(asked); })) {
      return true;
    }
  }
  return false;
}

}  // namespace tavel
