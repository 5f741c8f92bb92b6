#include "tavelone/grid/TagParse.h"

#include <algorithm>

#include "platform/CodePage.h"
#include "tavelone/shell/TextRules.h"

namespace tavelone {
namespace {

constexpr std::string_view kOther = "other...";

std::string_view UpToFirst(std::string_view text, char stop) {
  return text.substr(0, text.find(stop));
}

// text[from...], or "" when from lies beyond its end.
std::string_view From(std::string_view text, std::size_t from) {
  return from < text.size() ? text.substr(from) : std::string_view();
}

long ClampCaret(std::string_view text, long caret) {
  return std::clamp<long>(caret, 0, static_cast<long>(text.size()));
}

struct FoundValue {
  std::string value;
  std::string rest;  // the tag's rest with the attribute taken out
};

// Takes attribute name out of rest (the tag after its name), if it is there.
bool TakeAttribute(const std::string& name, const std::string& rest, FoundValue* found) {
  std::string key = platform::UpperAnsi(name);
  const bool valued = key.find('=') != std::string::npos;
  // A flag must be followed by a space or the end.
  if (!valued) key += ' ';
  const std::string haystack = " " + platform::UpperAnsi(rest) + " ";
  const std::size_t at = haystack.find(" " + key);
  if (at == std::string::npos) return false;
  // The match starts one early because of the space put in front.
  const std::string_view tail = From(rest, at + name.size());
  std::string_view raw;
  if (tail.starts_with('"')) {
    const std::size_t close = tail.find('"', 1);
    // An unclosed quote runs to the end of the tag, as it does in a browser.
    raw = close == std::string_view::npos ? tail : tail.substr(0, close + 1);
    found->value = std::string(raw.substr(1, close == std::string_view::npos ? std::string_view::npos : raw.size() - 2));
  } else {
    raw = UpToFirst(tail, ' ');
    found->value = std::string(raw);
  }
  if (!valued && raw.empty()) found->value = name;
  const std::string_view whole(rest);
  found->rest = " " + std::string(TrimSpaces(whole.substr(0, std::min(at, whole.size())))) + " " +
                std::string(TrimSpaces(From(whole, at + name.size() + raw.size() + 1)));
  return true;
}

}  // namespace

TagAtCaret FindTagAtCaret(std::string_view text, long caret) {
  const std::size_t split = static_cast<std::size_t>(ClampCaret(text, caret));
  const std::string_view before = text.substr(0, split);
  const std::string_view after = text.substr(split);
  const std::string_view toClose = UpToFirst(after, '>');
  const bool blocked = toClose.find('<') != std::string_view::npos;
  const std::string_view toOpen = UpToFirst(toClose, '<');
  const std::size_t open = before.rfind('<');
  TagAtCaret tag;
  if (open == std::string_view::npos) return tag;
  const std::string_view head = before.substr(open + 1);
  if (head.find('>') != std::string_view::npos) return tag;
  tag.found = true;
  tag.inside = !blocked;
  tag.content = std::string(head) + std::string(toOpen);
  tag.start = static_cast<long>(open) + 1;
  tag.length = static_cast<long>(tag.content.size()) + 2;
  return tag;
}

std::string TagDefinition(const std::vector<std::string>& LST, std::string_view content) {
  const std::string name = platform::UpperAnsi(UpToFirst(content, ' '));
  for (auto entry = LST.rbegin(); entry != LST.rend(); ++entry) {
    const std::string_view firstWord = UpToFirst(UpToFirst(*entry, ' '), '|');
    if (platform::UpperAnsi(firstWord) == name) return std::string(UpToFirst(*entry, '|'));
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

  const std::size_t space = tag.content.find(' ');
  std::string rest = space == std::string::npos ? std::string() : tag.content.substr(space + 1);
  for (std::size_t r = 1; r < n; ++r) {
    cells[2 * r] = words[r];
    FoundValue found;
    if (!TakeAttribute(words[r], rest, &found)) continue;
    cells[2 * r + 1] = std::move(found.value);
    rest = std::move(found.rest);
  }
  cells[2 * n + 1] = std::string(TrimSpaces(rest));
  return cells;
}

std::string OpenTagEntry(std::string_view content, long start) {
  std::string entry = "<" + std::string(content) + ">";
  entry.resize(kOpenTagEntryWidth, ' ');
  return entry + " " + std::to_string(start);
}

std::vector<std::string> ListOpenTags(std::string_view text, long caret, const std::vector<std::string>& DAT) {
  std::string_view before = text.substr(0, static_cast<std::size_t>(ClampCaret(text, caret)));
  const std::size_t lastClose = before.rfind('>');
  if (lastClose == std::string_view::npos) return {};
  before = before.substr(0, lastClose + 1);

  std::vector<std::string> tracked;
  tracked.reserve(DAT.size());
  for (const std::string& name : DAT) tracked.push_back(platform::UpperAnsi(name));

  std::vector<std::string> entries;
  std::size_t at = before.find('<');
  while (at != std::string_view::npos) {
    const std::size_t close = before.find('>', at + 1);
    const std::string_view content = before.substr(at + 1, close == std::string_view::npos ? std::string_view::npos : close - at - 1);
    const std::string name = platform::UpperAnsi(UpToFirst(content, ' '));
    const long start = static_cast<long>(at) + 1;
    for (const std::string& trackedName : tracked) {
      if (name != trackedName && name != "/" + trackedName) continue;
      if (name.starts_with('/') && !entries.empty()) {
        // The last entry's name: the tag text without "<", trailing spaces and ">".
        std::string_view shown = std::string_view(entries.back()).substr(1, kOpenTagEntryWidth - 1);
        shown = shown.substr(0, shown.find_last_not_of(' ') + 1);
        const std::string_view lastName = UpToFirst(shown.substr(0, shown.empty() ? 0 : shown.size() - 1), ' ');
        if (platform::UpperAnsi(lastName) == name.substr(1)) {
          entries.pop_back();
          continue;
        }
      }
      entries.push_back(OpenTagEntry(content, start));
    }
    if (close == std::string_view::npos) break;
    at = before.find('<', close + 1);
  }
  return entries;
}

}  // namespace tavelone
