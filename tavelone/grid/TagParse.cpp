#include "tavelone/grid/TagParse.h"

#include <algorithm>

#include "html/CodePage.h"
#include "html/TagSyntax.h"

namespace tavelone {
namespace {

constexpr std::string_view kOther = "other...";

std::string_view UpToFirst(std::string_view text, char stop) {
  return text.substr(0, text.find(stop));
}

long ClampCaret(std::string_view text, long caret) {
  return std::clamp<long>(caret, 0, static_cast<long>(text.size()));
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (html::UpperAnsiChar(a[i]) != html::UpperAnsiChar(b[i])) return false;
  }
  return true;
}

struct FoundValue {
  std::string value;
  std::string rest;  // the tag's rest with the attribute taken out
};

// Takes attribute name out of rest (the tag after its name), if it is there.
// A name written inside a quoted value is text, not the attribute.
bool TakeAttribute(const std::string& name, const std::string& rest, FoundValue* found) {
  const bool valued = name.find('=') != std::string::npos;
  const html::AttributeSpan span = html::FindAttribute(rest, name, valued);
  if (span.name == std::string::npos) return false;
  // a flag that is present shows its own name
  found->value = valued ? std::string(span.value) : name;
  found->rest = html::WithoutAttribute(rest, span);
  return true;
}

}  // namespace

TagAtCaret FindTagAtCaret(std::string_view text, long caret) {
  const html::TagAround around =
      html::FindTagAround(text, static_cast<std::size_t>(ClampCaret(text, caret)), false);
  TagAtCaret tag;
  if (!around.found) return tag;
  tag.found = true;
  tag.inside = around.end == text.size() || text[around.end] == '>';
  tag.content = std::string(text.substr(around.open + 1, around.end - around.open - 1));
  tag.start = static_cast<long>(around.open) + 1;
  tag.length = static_cast<long>(tag.content.size()) + 2;
  return tag;
}

std::string TagDefinition(const std::vector<std::string>& LST, std::string_view content) {
  const std::string name = html::UpperAnsi(html::TagNameOf(content));
  for (auto entry = LST.rbegin(); entry != LST.rend(); ++entry) {
    const std::string_view firstWord = UpToFirst(UpToFirst(*entry, ' '), '|');
    if (html::UpperAnsi(firstWord) == name) return std::string(UpToFirst(*entry, '|'));
  }
  return std::string();
}

std::vector<std::string> DefinitionWords(std::string_view definition) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = definition.find(' ', start);
    words.emplace_back(definition.substr(start, space - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  return words;
}

std::vector<std::string> BuildGridCells(std::string_view definition, const TagAtCaret& tag) {
  const std::vector<std::string> words = DefinitionWords(definition);
  if (words.size() < 2) return {};
  const std::size_t n = words.size();
  std::vector<std::string> cells(2 * (n + 1));
  cells[0] = words[0];
  cells[1] = std::to_string(tag.start) + "-" + std::to_string(tag.length);
  cells[2 * n] = kOther;

  const std::size_t nameLength = html::TagNameOf(tag.content).size();
  std::string rest = nameLength < tag.content.size() ? tag.content.substr(nameLength + 1) : std::string();
  for (std::size_t r = 1; r < n; ++r) {
    cells[2 * r] = words[r];
    // A row without a name (two blanks in a row in the definition) matches
    // nothing: taking "" out of the tag would join its words anew.
    FoundValue found;
    if (words[r].empty() || !TakeAttribute(words[r], rest, &found)) continue;
    cells[2 * r + 1] = std::move(found.value);
    rest = std::move(found.rest);
  }
  cells[2 * n + 1] = std::string(html::TrimTagBlanks(rest));
  return cells;
}

std::string OpenTagEntry(std::string_view content, long start) {
  std::string entry = "<" + std::string(content) + ">";
  entry.resize(kOpenTagEntryWidth, ' ');
  return entry + " " + std::to_string(start);
}

void WalkOpenTags(std::string_view text, std::size_t limit, const std::vector<std::string>& DAT,
                  const std::function<bool(const TagSpan&, OpenTagRole, const TagSpan*)>& visit) {
  limit = std::min(limit, text.size());
  std::vector<std::string_view> names;  // listed tag k's name, as written
  std::vector<TagSpan> listed;
  for (std::size_t at = text.find('<'); at < limit; at = text.find('<', at)) {
    // Only tags that end before the limit count; a ">" inside a quoted
    // value ends none.
    const std::size_t close = html::FindOutsideValues(text, at + 1, ">");
    if (close == std::string_view::npos || close >= limit) break;
    const std::string_view content = text.substr(at + 1, close - at - 1);
    const std::string_view name = html::TagNameOf(content);
    const bool endTag = name.starts_with('/');
    const TagSpan tag{static_cast<long>(at), static_cast<long>(close - at + 1)};
    bool tracked = false;
    for (const std::string& trackedName : DAT) {
      if (!SameName(endTag ? name.substr(1) : name, trackedName)) continue;
      tracked = true;
      if (endTag && !names.empty() && SameName(names.back(), name.substr(1))) {
        const TagSpan opener = listed.back();
        names.pop_back();
        listed.pop_back();
        if (!visit(tag, OpenTagRole::Closes, &opener)) return;
        continue;
      }
      // A full list ends the scan, as the element path does, rather than
      // growing with every open tag of a huge page.
      if (listed.size() == kMaxOpenTags) return;
      if (!visit(tag, endTag ? OpenTagRole::ClosesNothing : OpenTagRole::Opens, nullptr)) return;
      names.push_back(name);
      listed.push_back(tag);
    }
    if (!tracked && !visit(tag, OpenTagRole::Other, nullptr)) return;
    at = close + 1;
  }
}

std::vector<std::string> ListOpenTags(std::string_view text, long caret, const std::vector<std::string>& DAT) {
  std::vector<std::string> entries;
  // Only the text before the caret is read: a value it leaves open holds
  // the rest.
  const auto limit = static_cast<std::size_t>(ClampCaret(text, caret));
  WalkOpenTags(text.substr(0, limit), limit, DAT,
               [&](const TagSpan& tag, OpenTagRole role, const TagSpan*) {
                 if (role == OpenTagRole::Closes) {
                   entries.pop_back();
                 } else if (role != OpenTagRole::Other) {
                   const std::string_view content =
                       text.substr(static_cast<std::size_t>(tag.start) + 1, static_cast<std::size_t>(tag.length) - 2);
                   entries.push_back(OpenTagEntry(content, tag.start + 1));
                 }
                 return true;
               });
  return entries;
}

OpenTagMatch MatchingOpenTag(std::string_view text, long caret, const std::vector<std::string>& DAT) {
  OpenTagMatch match;
  bool open = false;  // the caret's tag is a start tag still waiting for its end
  WalkOpenTags(text, text.size(), DAT, [&](const TagSpan& tag, OpenTagRole role, const TagSpan* opener) {
    if (open) {
      if (role == OpenTagRole::Closes && opener->start == match.tag.start) {
        match.kind = OpenTagMatch::Kind::Paired;
        match.partner = tag;
        return false;
      }
      return true;
    }
    if (tag.start > caret) return false;
    if (caret >= tag.start + tag.length) return true;
    if (role == OpenTagRole::Other) return false;
    match.tag = tag;
    match.kind = OpenTagMatch::Kind::Unpaired;
    if (role == OpenTagRole::Closes) {
      match.kind = OpenTagMatch::Kind::Paired;
      match.partner = *opener;
      return false;
    }
    open = role == OpenTagRole::Opens;
    return open;
  });
  return match;
}

}  // namespace tavelone
