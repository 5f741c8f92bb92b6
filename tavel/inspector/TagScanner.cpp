#include "tavel/inspector/TagScanner.h"

#include <algorithm>
#include <utility>

#include "platform/CodePage.h"
#include "tavel/shell/TextRules.h"

namespace tavel {
namespace {

constexpr std::size_t kMaxDeclaredRows = kMaxAttributeRows - 1;  // one slot stays for "*Other"

// The three "|"-separated fields of a tags-table line; the third keeps any
// further "|".
struct DefinitionFields {
  std::string_view nameAndAttributes;
  std::string_view group;
  std::string_view label;
};

DefinitionFields SplitDefinition(std::string_view line) {
  DefinitionFields fields;
  const std::size_t first = line.find('|');
  fields.nameAndAttributes = line.substr(0, first);
  if (first == std::string_view::npos) return fields;
  const std::size_t second = line.find('|', first + 1);
  fields.group = line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                         : second - first - 1);
  if (second != std::string_view::npos) fields.label = line.substr(second + 1);
  return fields;
}

std::string_view UpToFirstSpace(std::string_view text) { return text.substr(0, text.find(' ')); }

std::string_view From(std::string_view text, std::size_t offset) {
  return offset < text.size() ? text.substr(offset) : std::string_view{};
}

// The first line of tagDefs that begins with name, letter case ignored.
std::optional<std::size_t> FindDefinition(const std::vector<std::string>& tagDefs, std::string_view name) {
  const std::string upperName = platform::UpperAnsi(name);
  for (std::size_t i = 0; i < tagDefs.size(); ++i) {
    const std::string_view line = tagDefs[i];
    if (line.size() >= name.size() && platform::UpperAnsi(line.substr(0, name.size())) == upperName) return i;
  }
  return std::nullopt;
}

// The first occurrence of key in haystack that stands outside a "..." pair,
// the pairs counted from the start. A declared name written inside an
// earlier quoted value (a title that mentions href=) must not be taken for
// the attribute itself: Apply would then rewrite the quoted text.
std::size_t FindOutsideQuotes(std::string_view haystack, std::string_view key) {
  bool quoted = false;
  std::size_t scanned = 0;
  for (std::size_t at = haystack.find(key); at != std::string_view::npos; at = haystack.find(key, at + 1)) {
    quoted ^= std::count(haystack.begin() + scanned, haystack.begin() + at, '"') % 2 == 1;
    scanned = at;
    if (!quoted) return at;
  }
  return std::string_view::npos;
}

// Takes the declared attribute name out of attributes (which begins with a
// space) and returns its value: "" when it is absent, the search key itself
// for a present flag.
std::string TakeAttribute(std::string& attributes, std::string_view name) {
  const bool valued = name.ends_with('=');
  std::string key = " " + platform::UpperAnsi(name);
  if (!valued) key += ' ';
  // The extra space lets a flag written last in the tag match its key.
  const std::size_t k = FindOutsideQuotes(platform::UpperAnsi(attributes) + " ", key);
  if (k == std::string::npos) return {};

  const std::size_t valueStart = k + 1 + name.size();
  const std::string_view rest = From(attributes, valueStart);
  std::string value;
  std::size_t consumed = 0;
  if (rest.starts_with('"')) {
    const std::size_t close = rest.find('"', 1);
    value = rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    consumed = value.size() + 2;
  } else {
    value = UpToFirstSpace(rest);
    consumed = value.size();
  }
  if (!valued && consumed == 0) value = key;

  const std::string_view text = attributes;
  attributes = " " + std::string(TrimSpaces(text.substr(0, k + 1))) + " " +
               std::string(TrimSpaces(From(text, valueStart + consumed)));
  return value;
}

}  // namespace

TagScan ScanTagAtCaret(std::string_view text, long selectionStart, long selectionLength,
                       const std::vector<std::string>& tagDefs) {
  TagScan scan;
  const auto caret =
      static_cast<std::size_t>(std::clamp<long>(selectionStart, 0, static_cast<long>(text.size())));
  std::size_t position = caret;
  if (selectionLength >= 1 && caret < text.size() && text[caret] == '<') ++position;
  const std::string_view before = text.substr(0, position);
  const std::string_view after = text.substr(position);

  const std::size_t commentOpen = before.rfind("<!--");
  if (commentOpen != std::string_view::npos &&
      before.find("-->", commentOpen + 4) == std::string_view::npos) {
    return scan;
  }
  const std::string_view ahead = after.substr(0, after.find('>'));
  if (ahead.find('<') != std::string_view::npos) return scan;
  // With no "<" ahead, the tag's "<" is the last one before the scan position.
  const std::size_t open = before.rfind('<');
  if (open == std::string_view::npos) return scan;
  if (before.find('>', open) != std::string_view::npos) return scan;
  const std::string_view content = text.substr(open + 1, before.size() + ahead.size() - open - 1);

  scan.found = true;
  scan.CurTagStart = static_cast<long>(open + 1);
  scan.CurTagLength = static_cast<long>(content.size() + 2);
  scan.CurTagName = UpToFirstSpace(content);

  scan.definitionIndex = FindDefinition(tagDefs, scan.CurTagName);
  if (!scan.definitionIndex) return scan;
  const DefinitionFields fields = SplitDefinition(tagDefs[*scan.definitionIndex]);
  scan.label = fields.label;
  scan.groupWord = platform::UpperAnsi(fields.group);
  const std::size_t firstSpace = fields.nameAndAttributes.find(' ');
  if (firstSpace == std::string_view::npos) return scan;

  const std::size_t contentSpace = content.find(' ');
  std::string attributes(contentSpace == std::string_view::npos ? std::string_view{}
                                                                 : content.substr(contentSpace));
  std::string_view names = fields.nameAndAttributes.substr(firstSpace + 1);
  while (!names.empty() && scan.rows.size() < kMaxDeclaredRows) {
    const std::string_view name = UpToFirstSpace(names);
    names = From(names, name.size() + 1);
    // A doubled space in the definition line declares nothing.
    if (name.empty()) continue;
    std::string value = TakeAttribute(attributes, name);
    scan.rows.push_back({std::string(name), std::move(value)});
  }
  scan.rows.push_back({std::string(kOtherRowName), std::string(TrimSpaces(attributes))});
  return scan;
}

std::string AttributeRowText(std::string_view name, std::string_view value) {
  if (name.ends_with('=')) name.remove_suffix(1);
  std::string text(name);
  text += ": ";
  text += value;
  return text;
}

std::vector<RelatedTag> RelatedTags(const std::vector<std::string>& tagDefs,
                                    std::string_view definitionLine, std::string_view groupWord) {
  std::vector<RelatedTag> related;
  for (const std::string& line : tagDefs) {
    if (related.size() == kMaxRelatedTags) break;
    if (line == definitionLine) continue;
    const DefinitionFields fields = SplitDefinition(line);
    if (fields.group.empty() || platform::UpperAnsi(fields.group) != groupWord) continue;
    related.push_back({std::string(UpToFirstSpace(fields.nameAndAttributes)), std::string(fields.label)});
  }
  return related;
}

}  // namespace tavel
