#include "tavel/inspector/TagScanner.h"

#include <algorithm>
#include <utility>

#include "html/CodePage.h"
#include "html/TagSyntax.h"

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
  const std::string upperName = html::UpperAnsi(name);
  for (std::size_t i = 0; i < tagDefs.size(); ++i) {
    const std::string_view line = tagDefs[i];
    if (line.size() >= name.size() && html::UpperAnsi(line.substr(0, name.size())) == upperName) return i;
  }
  return std::nullopt;
}

// Takes the declared attribute name out of attributes (which begins with the
// blank after the tag's name) and returns its value: "" when it is absent,
// the search key " NAME " for a present flag. Names written inside a quoted
// value are text, not attributes: taking them from there would have Apply
// rewrite the quoted text.
std::string TakeAttribute(std::string& attributes, std::string_view name) {
  const bool valued = name.ends_with('=');
  const html::AttributeSpan span = html::FindAttribute(attributes, name, valued);
  if (span.name == std::string::npos) return {};
  std::string value = valued ? std::string(span.value) : " " + html::UpperAnsi(name) + " ";
  attributes = html::WithoutAttribute(attributes, span);
  return value;
}

}  // namespace

TagScan ScanTagAtCaret(std::string_view text, long selectionStart, long selectionLength,
                       const std::vector<std::string>& tagDefs) {
  html::TagFinder finder(true);
  return ScanTagAtCaret(text, selectionStart, selectionLength, tagDefs, finder);
}

TagScan ScanTagAtCaret(std::string_view text, long selectionStart, long selectionLength,
                       const std::vector<std::string>& tagDefs, html::TagFinder& finder) {
  TagScan scan;
  const auto caret =
      static_cast<std::size_t>(std::clamp<long>(selectionStart, 0, static_cast<long>(text.size())));
  std::size_t position = caret;
  if (selectionLength >= 1 && caret < text.size() && text[caret] == '<') ++position;

  const html::TagAround tag = finder.Find(text, position);
  // A "<" that ends the tag's text is another tag begun before this one ended.
  if (!tag.found || (tag.end < text.size() && text[tag.end] == '<')) return scan;
  const std::string_view content = text.substr(tag.open + 1, tag.end - tag.open - 1);

  scan.found = true;
  scan.CurTagStart = static_cast<long>(tag.open + 1);
  scan.CurTagLength = static_cast<long>(content.size() + 2);
  scan.CurTagName = html::TagNameOf(content);

  scan.definitionIndex = FindDefinition(tagDefs, scan.CurTagName);
  if (!scan.definitionIndex) return scan;
  const DefinitionFields fields = SplitDefinition(tagDefs[*scan.definitionIndex]);
  scan.label = fields.label;
  scan.groupWord = html::UpperAnsi(fields.group);
  const std::size_t firstSpace = fields.nameAndAttributes.find(' ');
  if (firstSpace == std::string_view::npos) return scan;

  std::string attributes(content.substr(scan.CurTagName.size()));
  std::string_view names = fields.nameAndAttributes.substr(firstSpace + 1);
  while (!names.empty() && scan.rows.size() < kMaxDeclaredRows) {
    const std::string_view name = UpToFirstSpace(names);
    names = From(names, name.size() + 1);
    // A doubled space in the definition line declares nothing.
    if (name.empty()) continue;
    std::string value = TakeAttribute(attributes, name);
    scan.rows.push_back({std::string(name), std::move(value)});
  }
  scan.rows.push_back({std::string(kOtherRowName), std::string(html::TrimTagBlanks(attributes))});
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
    if (fields.group.empty() || html::UpperAnsi(fields.group) != groupWord) continue;
    related.push_back({std::string(UpToFirstSpace(fields.nameAndAttributes)), std::string(fields.label)});
  }
  return related;
}

}  // namespace tavel
