#include "tavel/completion/Completion.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "html/CodePage.h"
#include "html/TagSyntax.h"
#include "tavel/commands/TagInsertion.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/AttributeEditors.h"
#include "tavel/inspector/CaretInspection.h"
#include "tavel/inspector/ElementPath.h"
#include "tavel/inspector/MatchingTag.h"

namespace tavel {
namespace {

// How far back "</" looks for open elements the element path does not
// track, and for the unformatted element the caret may stand in.
constexpr std::size_t kLocalReach = 64 << 10;
// A value list's range adds at most this many numbers.
constexpr long kMaxRangeEntries = 100;

constexpr std::string_view kVoidElements[] = {"area", "base", "basefont", "bgsound", "br", "col", "embed",
                                              "frame", "hr", "img", "input", "isindex", "keygen", "link",
                                              "meta", "param", "source", "track", "wbr"};

// Attributes whose values are addresses of files, pages or places.
constexpr std::string_view kAddressAttributes[] = {
    "action", "archive", "background", "cite", "classid", "codebase", "data", "dynsrc", "formaction",
    "href", "icon", "longdesc", "lowsrc", "manifest", "poster", "profile", "src", "usemap", "xlink:href"};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == ':' || c == '_' || c == '.';
}
bool AllNameChars(std::string_view text) { return std::all_of(text.begin(), text.end(), IsNameChar); }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}
bool StartsNoCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
  }
  return true;
}
bool EqualNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && StartsNoCase(a, b); }

// A prefix whose letters are all capitals asks for capitals.
bool WantsCapitals(std::string_view prefix) {
  bool letter = false;
  for (char c : prefix) {
    if (c >= 'a' && c <= 'z') return false;
    letter = letter || (c >= 'A' && c <= 'Z');
  }
  return letter;
}

bool IsVoid(std::string_view lowerName) {
  return std::find(std::begin(kVoidElements), std::end(kVoidElements), lowerName) != std::end(kVoidElements);
}
bool IsAddressAttribute(std::string_view lowerName) {
  return std::find(std::begin(kAddressAttributes), std::end(kAddressAttributes), lowerName) !=
         std::end(kAddressAttributes);
}

std::string_view DefinitionName(std::string_view line) {
  const std::size_t end = line.find_first_of(" |");
  return line.substr(0, end);
}

// The field of a "|"-separated line, "" when it has fewer.
std::string_view Field(std::string_view line, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    const std::size_t bar = line.find('|', start);
    if (bar == std::string_view::npos) return {};
    start = bar + 1;
  }
  return line.substr(start, line.find('|', start) - start);
}

// The tags-table line of a tag: the first whose name is the tag's name.
const std::string* TagDefinition(const DefinitionTables& definitions, std::string_view name) {
  for (const std::string& line : definitions.TagDefs) {
    if (EqualNoCase(DefinitionName(line), name)) return &line;
  }
  return nullptr;
}

struct OptionInfo {
  std::string kind;  // upper-cased, "" without an options line
  std::string_view list;
  std::string help;  // the options line's help, "|" turned into LF
};

OptionInfo OptionFor(const DefinitionTables& definitions, std::string_view attribute) {
  OptionInfo info;
  const std::string* line = FindOptionLine(definitions.OptionDefs, attribute);
  if (!line) return info;
  const std::string_view text = *line;
  const std::size_t equals = text.find('=');
  const std::size_t bar = text.find('|', equals);
  const std::string_view kindText = text.substr(equals + 1, bar == std::string_view::npos ? std::string_view::npos : bar - equals - 1);
  const std::size_t colon = kindText.find(':');
  info.kind = html::UpperAnsi(kindText.substr(0, colon));
  if (colon != std::string_view::npos) info.list = kindText.substr(colon + 1);
  if (bar != std::string_view::npos) {
    info.help = std::string(text.substr(bar + 1));
    std::replace(info.help.begin(), info.help.end(), '|', '\n');
  }
  return info;
}

std::vector<std::string> SplitList(std::string_view list) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    std::string_view item = html::TrimTagBlanks(list.substr(start, comma - start));
    if (!item.empty()) items.emplace_back(item);
    start = comma + 1;
  }
  return items;
}

// "lo-hi" as the first item of a size or number list.
bool ReadRange(std::string_view item, long* lo, long* hi) {
  const std::size_t dash = item.find('-', 1);
  if (dash == std::string_view::npos) return false;
  auto number = [](std::string_view text, long* out) {
    if (text.empty()) return false;
    long value = 0;
    std::size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
      if (!IsAsciiDigit(text[i]) || value > 1'000'000) return false;
      value = value * 10 + (text[i] - '0');
    }
    *out = text[0] == '-' ? -value : value;
    return true;
  };
  return number(item.substr(0, dash), lo) && number(item.substr(dash + 1), hi);
}

// The values a kind's list offers, in the definition's order.
std::vector<std::string> ListValues(const OptionInfo& option) {
  std::vector<std::string> items = SplitList(option.list);
  if ((option.kind == "DROPVALUE" || option.kind == "DROPSIZE") && !items.empty()) {
    long lo = 0;
    long hi = 0;
    if (ReadRange(items.front(), &lo, &hi)) {
      items.erase(items.begin());
      std::vector<std::string> numbers;
      if (!(lo == 0 && hi == 0) && lo <= hi && hi - lo < kMaxRangeEntries) {
        for (long n = lo; n <= hi; ++n) numbers.push_back(std::to_string(n));
      }
      items.insert(items.begin(), numbers.begin(), numbers.end());
    }
  }
  return items;
}

// ---- What the page around the caret uses ---------------------------------

struct Attribute {
  std::string_view name;
  std::string_view value;
  bool valued = false;
};

// The attributes of a tag's content (the text after "<" up to its end).
std::vector<Attribute> ReadAttributes(std::string_view content) {
  std::vector<Attribute> attributes;
  std::size_t pos = html::TagNameOf(content).size();
  while (pos < content.size()) {
    while (pos < content.size() && html::IsTagBlank(content[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < content.size() && !html::IsTagBlank(content[pos]) && content[pos] != '=') ++pos;
    Attribute attribute;
    attribute.name = content.substr(start, pos - start);
    if (pos < content.size() && content[pos] == '=') {
      const html::AttributeValue value = html::ReadAttributeValue(content.substr(pos + 1));
      attribute.value = value.value;
      attribute.valued = true;
      pos += 1 + value.length;
    }
    if (!attribute.name.empty() && attribute.name != "/") attributes.push_back(attribute);
  }
  return attributes;
}

// Calls visit(name, content) for each start tag of text[from, to), skipping
// comments and the content of unformatted elements, and the tag whose "<"
// is at skip.
template <typename Visit>
void ScanStartTags(std::string_view text, std::size_t from, std::size_t to, std::size_t skip,
                   const std::vector<std::string>& unformatted, Visit&& visit) {
  std::size_t pos = from;
  while (pos < to) {
    const char* found = static_cast<const char*>(std::memchr(text.data() + pos, '<', to - pos));
    if (!found) return;
    const std::size_t open = static_cast<std::size_t>(found - text.data());
    if (text.substr(open + 1, 3) == "!--") {
      const std::size_t close = text.find("-->", open + 4);
      if (close == std::string_view::npos || close >= to) return;
      pos = close + 3;
      continue;
    }
    const std::size_t end = std::min(html::TagBoundary(text, open), to);
    pos = end;
    if (open + 1 >= text.size() || !IsAsciiLetter(text[open + 1]) || open == skip) {
      if (pos == open) ++pos;
      continue;
    }
    const std::string_view content = text.substr(open + 1, end - open - 1);
    const std::string_view name = html::TagNameOf(content);
    visit(name, content);
    const std::string lower = Lower(name);
    if (std::find(unformatted.begin(), unformatted.end(), lower) != unformatted.end()) {
      // The content runs to the element's own end tag.
      std::size_t at = end;
      while (true) {
        at = text.find("</", at);
        if (at == std::string_view::npos || at >= to) return;
        if (StartsNoCase(text.substr(at + 2), lower)) break;
        at += 2;
      }
      pos = at;
    }
  }
}

// ---- Where the caret stands ----------------------------------------------

struct Site {
  CompletionContext context = CompletionContext::None;
  std::size_t open = 0;  // the tag's "<"
  std::size_t end = 0;   // its boundary
  std::size_t replaceStart = 0;
  std::string_view tagName;
  std::string_view attribute;
  char quote = 0;
  std::size_t valueStart = 0;
  bool closingQuoteFollows = false;
  std::string_view unformatted;  // the unformatted element the caret stands in, if any
};

// The unformatted element (script, style, ...) whose content holds the
// caret, found among the tags of the last kLocalReach bytes before it.
std::string_view UnformattedAround(std::string_view text, std::size_t caret, const DefinitionTables& definitions) {
  const std::size_t lo = caret > kLocalReach ? caret - kLocalReach : 0;
  std::size_t pos = caret;
  while (pos > lo) {
    const std::size_t open = text.rfind('<', pos - 1);
    if (open == std::string_view::npos || open < lo) return {};
    pos = open;
    const bool endTag = open + 1 < text.size() && text[open + 1] == '/';
    const std::size_t nameAt = open + (endTag ? 2 : 1);
    for (const std::string& name : definitions.UnformattedTags) {
      if (!StartsNoCase(text.substr(nameAt), name)) continue;
      const std::size_t after = nameAt + name.size();
      if (after < text.size() && IsNameChar(text[after])) continue;
      if (endTag) return {};
      // Still inside the start tag itself: not its content.
      const std::size_t boundary = html::TagBoundary(text, open);
      if (boundary >= caret || text[boundary] != '>') return {};
      return text.substr(nameAt, name.size());
    }
  }
  return {};
}

Site Locate(const CompletionRequest& request) {
  Site site;
  const std::string_view text = request.text;
  const std::size_t caret = static_cast<std::size_t>(request.caret);
  site.unformatted = UnformattedAround(text, caret, *request.definitions);
  if (!site.unformatted.empty()) {
    // Only the element's own end tag is markup here.
    const std::size_t slash = text.rfind("</", caret);
    if (slash == std::string_view::npos || slash + 2 > caret) return site;
    const std::string_view typed = text.substr(slash + 2, caret - slash - 2);
    if (!AllNameChars(typed) || !StartsNoCase(site.unformatted, typed)) return site;
    site.context = CompletionContext::EndTag;
    site.open = slash;
    site.replaceStart = slash + 2;
    return site;
  }
  const html::TagAround tag = request.checkpoints ? request.checkpoints->tags.Find(text, caret)
                                                  : html::FindTagAround(text, caret, true);
  if (!tag.found) return site;
  site.open = tag.open;
  site.end = tag.end;
  const std::string_view head = text.substr(tag.open + 1, caret - tag.open - 1);
  if (head.empty()) {
    site.context = CompletionContext::TagName;
    site.replaceStart = caret;
    return site;
  }
  if (head[0] == '/') {
    if (!AllNameChars(head.substr(1))) return site;
    site.context = CompletionContext::EndTag;
    site.replaceStart = tag.open + 2;
    return site;
  }
  const bool declaration = head[0] == '!' && !head.starts_with("!-");
  if (!IsAsciiLetter(head[0]) && !declaration) return site;
  const std::string_view name = html::TagNameOf(head);
  if (name.size() == head.size()) {
    if (!AllNameChars(head.substr(declaration ? 1 : 0))) return site;
    site.context = CompletionContext::TagName;
    site.replaceStart = tag.open + 1;
    return site;
  }
  if (declaration || !AllNameChars(name)) return site;
  site.tagName = name;
  std::size_t pos = name.size();
  while (true) {
    const std::size_t blanksAt = pos;
    while (pos < head.size() && html::IsTagBlank(head[pos])) ++pos;
    // A name begins only after a blank: `title="x"y` is no place for one.
    if (pos == blanksAt) return site;
    const std::size_t start = pos;
    while (pos < head.size() && !html::IsTagBlank(head[pos]) && head[pos] != '=') ++pos;
    if (pos == head.size()) {
      if (!AllNameChars(head.substr(start))) return site;
      site.attribute = {};
      site.context = CompletionContext::AttributeName;
      site.replaceStart = tag.open + 1 + start;
      return site;
    }
    if (head[pos] != '=') continue;
    site.attribute = head.substr(start, pos - start);
    ++pos;
    if (pos < head.size() && (head[pos] == '"' || head[pos] == '\'')) {
      const std::size_t close = head.find(head[pos], pos + 1);
      if (close == std::string_view::npos) {
        site.context = CompletionContext::AttributeValue;
        site.quote = head[pos];
        site.valueStart = tag.open + 1 + pos + 1;
        site.replaceStart = site.valueStart;
        site.closingQuoteFollows = caret < text.size() && text[caret] == site.quote;
        return site;
      }
      pos = close + 1;
      continue;
    }
    const std::size_t valueEnd = std::min(head.size(), head.find_first_of(" \t\r\n", pos));
    if (valueEnd == head.size()) {
      site.context = CompletionContext::AttributeValue;
      site.valueStart = tag.open + 1 + pos;
      site.replaceStart = site.valueStart;
      return site;
    }
    pos = valueEnd;
  }
}

// ---- The lists ----------------------------------------------------------

struct UsageWindow {
  std::size_t from = 0;
  std::size_t to = 0;
};

UsageWindow WindowAround(std::string_view text, std::size_t caret) {
  UsageWindow window;
  window.from = caret > kUsageReach ? caret - kUsageReach : 0;
  window.to = std::min(text.size(), caret + kUsageReach);
  return window;
}

// Entries ranked: those the page uses first, most used first; otherwise
// in the order given.
void Rank(std::vector<CompletionEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const CompletionEntry& a, const CompletionEntry& b) { return a.uses > b.uses; });
}

std::string FirstLine(std::string_view text) { return std::string(text.substr(0, text.find('\n'))); }

void TagNames(const CompletionRequest& request, const Site& site, CompletionList& list) {
  const DefinitionTables& definitions = *request.definitions;
  std::unordered_map<std::string, int> uses;
  const UsageWindow window = WindowAround(request.text, site.open);
  ScanStartTags(request.text, window.from, window.to, site.open, definitions.UnformattedTags,
                [&](std::string_view name, std::string_view) { ++uses[Lower(name)]; });
  for (const std::string& line : definitions.TagDefs) {
    const std::string name = Lower(DefinitionName(line));
    if (name.empty()) continue;
    CompletionEntry entry;
    entry.kind = CompletionKind::Tag;
    entry.label = name;
    entry.match = name;
    entry.insert = name;
    entry.caret = name.size();
    entry.help = std::string(Field(line, 2));
    const auto used = uses.find(name);
    entry.uses = used == uses.end() ? 0 : used->second;
    const std::string preset = InsertTagText(name, definitions.Presets);
    list.candidates.push_back(entry);
    if (!EqualNoCase(preset, name)) {
      CompletionEntry withPreset = entry;
      withPreset.kind = CompletionKind::TagPreset;
      withPreset.label = preset;
      withPreset.insert = preset;
      const std::size_t empty = preset.find("\"\"");
      withPreset.caret = empty == std::string::npos ? preset.size() : empty + 1;
      list.candidates.push_back(withPreset);
    }
  }
  Rank(list.candidates);
}

void EndTags(const CompletionRequest& request, const Site& site, CompletionList& list) {
  const DefinitionTables& definitions = *request.definitions;
  std::vector<std::string> names;  // innermost first, as written
  auto add = [&](std::string_view name) {
    for (const std::string& known : names) {
      if (EqualNoCase(known, name)) return;
    }
    names.emplace_back(name);
  };
  if (!site.unformatted.empty()) {
    add(site.unformatted);
  } else {
    const ElementScan path =
        request.checkpoints
            ? request.checkpoints->elements.PathBeforeCaret(request.text, static_cast<long>(site.open),
                                                             definitions.CheckFinishTags)
            : ElementPathBeforeCaret(request.text, static_cast<long>(site.open), definitions.CheckFinishTags);
    // Elements the path does not track (inline ones) that stay open inside
    // its innermost element.
    const NameSet tracked(definitions.CheckFinishTags);
    std::size_t from = site.open > kLocalReach ? site.open - kLocalReach : 0;
    for (auto it = path.entries.rbegin(); it != path.entries.rend(); ++it) {
      if (it->text.starts_with("</")) continue;
      from = std::max(from, static_cast<std::size_t>(it->position));
      break;
    }
    std::vector<std::string_view> open;
    std::size_t pos = from;
    while (pos < site.open) {
      const std::size_t lt = request.text.find('<', pos);
      if (lt == std::string_view::npos || lt >= site.open) break;
      if (request.text.substr(lt + 1, 3) == "!--") {
        const std::size_t close = request.text.find("-->", lt + 4);
        if (close == std::string_view::npos || close >= site.open) break;
        pos = close + 3;
        continue;
      }
      const std::size_t boundary = std::min(html::TagBoundary(request.text, lt), site.open);
      pos = boundary > lt ? boundary : lt + 1;
      const bool endTag = request.text[lt + 1] == '/';
      const std::string_view name =
          html::TagNameOf(request.text.substr(lt + (endTag ? 2 : 1), boundary - lt - (endTag ? 2 : 1)));
      if (name.empty() || !IsAsciiLetter(name[0]) || tracked.Contains(name)) continue;
      if (!endTag) {
        const bool selfClosed = boundary > lt && request.text[boundary - 1] == '/';
        if (!IsVoid(Lower(name)) && !selfClosed) open.push_back(name);
        continue;
      }
      for (std::size_t i = open.size(); i-- > 0;) {
        if (EqualNoCase(open[i], name)) {
          open.erase(open.begin() + static_cast<long>(i), open.end());
          break;
        }
      }
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) add(*it);
    for (auto it = path.entries.rbegin(); it != path.entries.rend(); ++it) {
      if (it->text.starts_with("</")) continue;
      add(html::TagNameOf(std::string_view(it->text).substr(1, it->text.size() - 2)));
    }
  }
  const std::size_t openCount = names.size();
  if (site.unformatted.empty()) {
    for (const std::string& line : definitions.TagDefs) {
      const std::string_view name = DefinitionName(line);
      if (!name.empty() && IsAsciiLetter(name[0]) && !IsVoid(Lower(name))) add(Lower(name));
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    CompletionEntry entry;
    entry.kind = CompletionKind::EndTag;
    entry.label = "/" + names[i];
    entry.match = names[i];
    entry.insert = names[i] + ">";
    entry.caret = entry.insert.size();
    if (const std::string* line = TagDefinition(definitions, names[i])) entry.help = std::string(Field(*line, 2));
    // Open elements come first, innermost first, whatever the page uses.
    entry.uses = i < openCount ? static_cast<int>(openCount - i) : 0;
    list.candidates.push_back(std::move(entry));
  }
}

void AttributeNames(const CompletionRequest& request, const Site& site, CompletionList& list) {
  const DefinitionTables& definitions = *request.definitions;
  const std::string* line = TagDefinition(definitions, site.tagName);
  if (!line) return;
  // Those already in the tag, except the one being typed.
  std::unordered_set<std::string> present;
  const std::string_view content = request.text.substr(site.open + 1, site.end - site.open - 1);
  const std::size_t typedAt = site.replaceStart - site.open - 1;
  const bool typing = !list.prefix.empty();
  for (const Attribute& attribute : ReadAttributes(content)) {
    if (typing && static_cast<std::size_t>(attribute.name.data() - content.data()) == typedAt) continue;
    present.insert(Lower(attribute.name));
  }
  std::unordered_map<std::string, int> uses;
  const UsageWindow window = WindowAround(request.text, site.open);
  ScanStartTags(request.text, window.from, window.to, site.open, definitions.UnformattedTags,
                [&](std::string_view name, std::string_view tagContent) {
                  if (!EqualNoCase(name, site.tagName)) return;
                  for (const Attribute& attribute : ReadAttributes(tagContent)) ++uses[Lower(attribute.name)];
                });
  const std::string_view declared = Field(*line, 0);
  std::size_t pos = DefinitionName(declared).size();
  while (pos < declared.size()) {
    while (pos < declared.size() && declared[pos] == ' ') ++pos;
    const std::size_t start = pos;
    while (pos < declared.size() && declared[pos] != ' ') ++pos;
    std::string_view token = declared.substr(start, pos - start);
    if (token.empty()) continue;
    const bool valued = token.back() == '=';
    if (valued) token.remove_suffix(1);
    const std::string name = Lower(token);
    if (name.empty() || present.count(name)) continue;
    CompletionEntry entry;
    entry.kind = valued ? CompletionKind::Attribute : CompletionKind::Flag;
    entry.label = name;
    entry.match = name;
    entry.insert = valued ? name + "=\"\"" : name;
    entry.caret = valued ? name.size() + 2 : name.size();
    entry.help = OptionFor(definitions, name).help;
    const auto used = uses.find(name);
    entry.uses = used == uses.end() ? 0 : used->second;
    list.candidates.push_back(std::move(entry));
  }
  Rank(list.candidates);
}

// A file name as it goes into an address of the page: a blank, "%", "#"
// and "?" are escaped, and so is every byte beyond ASCII on a Western page
// (the name is the file system's UTF-8).
std::string AddressOfName(std::string_view name, html::Encoding encoding) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool escape = byte <= ' ' || c == '%' || c == '#' || c == '?' || c == '"' || c == '\'' || c == '<' ||
                        c == '>' || byte == 0x7F || (byte >= 0x80 && encoding != html::Encoding::Utf8);
    if (escape) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

int HexColor(std::string_view value) {
  if (!value.starts_with('#') || (value.size() != 7 && value.size() != 4)) return -1;
  int rgb = 0;
  for (char c : value.substr(1)) {
    const char l = LowerAscii(c);
    const int digit = IsAsciiDigit(l) ? l - '0' : (l >= 'a' && l <= 'f') ? l - 'a' + 10 : -1;
    if (digit < 0) return -1;
    rgb = rgb * 16 + digit;
    if (value.size() == 4) rgb = rgb * 16 + digit;
  }
  return rgb;
}

int ColorOf(std::string_view value) {
  const int hex = HexColor(value);
  if (hex >= 0) return hex;
  for (const NamedColor& color : CssColorNames()) {
    if (EqualNoCase(color.name, value)) return color.rgb;
  }
  return -1;
}

void AttributeValues(const CompletionRequest& request, const Site& site, CompletionList& list) {
  const DefinitionTables& definitions = *request.definitions;
  const std::string attribute = Lower(site.attribute);
  const OptionInfo option = OptionFor(definitions, attribute);
  const bool address = option.kind == "FILE" || IsAddressAttribute(attribute);
  const bool color = option.kind == "COLOR";
  const bool wordList = attribute == "class";
  const std::string_view typed = list.prefix;

  // What the page around the caret writes for this attribute; for colours
  // every colour attribute counts, for fragments every id.
  std::vector<std::string> order;  // first seen first
  std::unordered_map<std::string, int> uses;
  std::vector<std::string> ids;
  std::unordered_map<std::string, int> fragmentUses;
  std::unordered_map<std::string, bool> colorAttribute;
  auto isColorAttribute = [&](std::string_view name) {
    const std::string lower = Lower(name);
    auto it = colorAttribute.find(lower);
    if (it == colorAttribute.end()) it = colorAttribute.emplace(lower, OptionFor(definitions, lower).kind == "COLOR").first;
    return it->second;
  };
  auto count = [&](std::string_view value) {
    if (value.empty()) return;
    std::string key(value);
    if (uses[key]++ == 0) order.push_back(std::move(key));
  };
  const UsageWindow window = WindowAround(request.text, site.open);
  ScanStartTags(request.text, window.from, window.to, site.open, definitions.UnformattedTags,
                [&](std::string_view tagName, std::string_view content) {
                  for (const Attribute& found : ReadAttributes(content)) {
                    if (!found.valued) continue;
                    // Addresses count every link of the page.
                    const bool same = EqualNoCase(found.name, attribute) ||
                                      (address && IsAddressAttribute(Lower(found.name)));
                    if (address) {
                      if (EqualNoCase(found.name, "id") ||
                          (EqualNoCase(found.name, "name") && EqualNoCase(tagName, "a"))) {
                        ids.emplace_back(found.value);
                      }
                      if (IsAddressAttribute(Lower(found.name)) && found.value.starts_with('#')) {
                        ++fragmentUses[std::string(found.value)];
                      }
                    }
                    if (wordList && same) {
                      std::size_t pos = 0;
                      while (pos < found.value.size()) {
                        const std::size_t blank = std::min(found.value.find(' ', pos), found.value.size());
                        count(found.value.substr(pos, blank - pos));
                        pos = blank + 1;
                      }
                    } else if (same || (color && isColorAttribute(found.name) && ColorOf(found.value) >= 0)) {
                      count(found.value);
                    }
                  }
                });

  std::vector<CompletionEntry> entries;
  auto addValue = [&](std::string value, CompletionKind kind, std::string help, int rgb) {
    for (const CompletionEntry& known : entries) {
      if (known.match == value) return;
    }
    CompletionEntry entry;
    entry.kind = kind;
    entry.label = value;
    entry.match = value;
    entry.insert = std::move(value);
    entry.help = std::move(help);
    entry.color = rgb;
    const auto used = uses.find(entry.match);
    entry.uses = used == uses.end() ? 0 : used->second;
    entries.push_back(std::move(entry));
  };

  const std::string help = FirstLine(option.help);
  if (address) {
    const std::size_t hash = typed.find('#');
    if (hash != std::string_view::npos) {
      if (hash == 0) {
        for (const std::string& id : ids) {
          addValue("#" + id, CompletionKind::Fragment, "A place in this page", -1);
          entries.back().uses = std::max(entries.back().uses, fragmentUses["#" + id]);
        }
      }
    } else if (typed.find(':') == std::string_view::npos && !typed.starts_with('/')) {
      const std::size_t slash = typed.rfind('/');
      const std::string folder(typed.substr(0, slash == std::string_view::npos ? 0 : slash + 1));
      bool upOnly = true;
      for (std::size_t at = 0; at < folder.size(); at += 3) upOnly = upOnly && folder.compare(at, 3, "../") == 0;
      if (upOnly) addValue(folder + "../", CompletionKind::Folder, "The folder above", -1);
      if (request.listFolder) {
        for (const FolderItem& item : request.listFolder(folder)) {
          std::string value = folder + AddressOfName(item.name, request.encoding) + (item.folder ? "/" : "");
          addValue(std::move(value), item.folder ? CompletionKind::Folder : CompletionKind::File,
                   item.folder ? "Folder" : "File", -1);
        }
      }
      // A folder counts the links into it.
      for (CompletionEntry& entry : entries) {
        if (entry.kind != CompletionKind::Folder) continue;
        for (const auto& [link, n] : uses) {
          if (link.starts_with(entry.match)) entry.uses += n;
        }
      }
    }
    for (const std::string& value : order) {
      if (value.starts_with('#') == (hash == 0)) addValue(value, CompletionKind::Value, "Used in this page", -1);
    }
  } else if (color) {
    for (const std::string& value : order) addValue(value, CompletionKind::Color, "Used in this page", ColorOf(value));
    for (const NamedColor& named : CssColorNames()) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "#%06X", named.rgb);
      addValue(named.name, CompletionKind::Color, hex, named.rgb);
    }
  } else {
    for (const std::string& value : ListValues(option)) addValue(value, CompletionKind::Value, help, -1);
    // Open lists and free values also offer what the page writes.
    if (option.kind != "DROP") {
      for (const std::string& value : order) addValue(value, CompletionKind::Value, "Used in this page", -1);
    }
  }
  Rank(entries);
  for (CompletionEntry& entry : entries) {
    const bool walks = entry.kind == CompletionKind::Folder;
    if (site.quote == 0) {
      // After "name=": the value goes in quotes, the caret behind them (a
      // folder keeps it inside, to walk on).
      entry.insert = "\"" + entry.insert + "\"";
      entry.caret = walks ? entry.insert.size() - 1 : entry.insert.size();
    } else {
      entry.caret = entry.insert.size() + (site.closingQuoteFollows && !walks && !wordList ? 1 : 0);
    }
  }
  list.candidates = std::move(entries);
}

}  // namespace

CompletionList Complete(const CompletionRequest& request) {
  CompletionList list;
  if (!request.definitions || request.caret < 0 || static_cast<std::size_t>(request.caret) > request.text.size()) {
    return list;
  }
  CompletionRequest at = request;
  at.caret = static_cast<long>(html::CharacterStart(request.text, static_cast<std::size_t>(request.caret), request.encoding));
  list.caret = at.caret;
  const Site site = Locate(at);
  list.context = site.context;
  if (site.context == CompletionContext::None) return list;
  std::size_t replaceStart = site.replaceStart;
  if (site.context == CompletionContext::AttributeValue && EqualNoCase(site.attribute, "class")) {
    // Class names are a list: the one being typed is the last word.
    const std::string_view value = request.text.substr(site.valueStart, static_cast<std::size_t>(at.caret) - site.valueStart);
    const std::size_t blank = value.find_last_of(" \t\r\n");
    if (blank != std::string_view::npos) replaceStart = site.valueStart + blank + 1;
  }
  list.replaceStart = static_cast<long>(replaceStart);
  list.prefix = std::string(request.text.substr(replaceStart, static_cast<std::size_t>(at.caret) - replaceStart));
  list.tagName = std::string(site.tagName);
  list.attributeName = Lower(site.attribute);
  list.quote = site.quote;
  switch (site.context) {
    case CompletionContext::TagName: TagNames(at, site, list); break;
    case CompletionContext::EndTag: EndTags(at, site, list); break;
    case CompletionContext::AttributeName: AttributeNames(at, site, list); break;
    case CompletionContext::AttributeValue: AttributeValues(at, site, list); break;
    case CompletionContext::None: break;
  }
  Narrow(list, list.prefix);
  return list;
}

void Narrow(CompletionList& list, std::string_view typed) {
  // typed may view list.prefix itself, which the assignment replaces.
  std::string kept(typed);
  list.prefix = kept;
  const std::string_view prefix = list.prefix;
  list.entries.clear();
  const bool capitals = WantsCapitals(prefix);
  for (const CompletionEntry& candidate : list.candidates) {
    if (!StartsNoCase(candidate.match, prefix)) continue;
    CompletionEntry entry = candidate;
    const bool name = entry.kind == CompletionKind::Tag || entry.kind == CompletionKind::TagPreset ||
                      entry.kind == CompletionKind::Attribute || entry.kind == CompletionKind::Flag;
    if (name && capitals) {
      for (std::size_t i = 0; i < entry.match.size() && i < entry.insert.size(); ++i) {
        entry.insert[i] = UpperAscii(entry.insert[i]);
      }
    }
    list.entries.push_back(std::move(entry));
  }
}

bool PrefixStillFits(const CompletionList& list, std::string_view text, long caret, std::string* prefix) {
  if (list.context == CompletionContext::None || caret < list.replaceStart ||
      static_cast<std::size_t>(caret) > text.size()) {
    return false;
  }
  const std::string_view typed = text.substr(static_cast<std::size_t>(list.replaceStart),
                                             static_cast<std::size_t>(caret - list.replaceStart));
  bool fits = true;
  if (list.context == CompletionContext::AttributeValue) {
    fits = typed.find_first_of(" \t\r\n\"'<>/#") == std::string_view::npos;
  } else {
    for (std::size_t i = 0; i < typed.size() && fits; ++i) {
      fits = IsNameChar(typed[i]) || (i == 0 && typed[i] == '!' && list.context == CompletionContext::TagName);
    }
  }
  if (fits && prefix) *prefix = std::string(typed);
  return fits;
}

std::string EndTagToClose(std::string_view text, long caret, const DefinitionTables& definitions,
                          CaretCheckpoints* checkpoints) {
  if (caret < 2 || static_cast<std::size_t>(caret) > text.size() || text[static_cast<std::size_t>(caret) - 1] != '>') {
    return {};
  }
  const std::size_t gt = static_cast<std::size_t>(caret) - 1;
  const html::TagAround tag = checkpoints ? checkpoints->tags.Find(text, gt) : html::FindTagAround(text, gt, true);
  if (!tag.found || tag.end != gt) return {};
  const std::string_view content = text.substr(tag.open + 1, gt - tag.open - 1);
  const std::string_view name = html::TagNameOf(content);
  if (name.empty() || !IsAsciiLetter(name[0]) || content.ends_with('/')) return {};
  if (!NameListContains(definitions.CheckFinishTags, name)) return {};
  if (!UnformattedAround(text, tag.open, definitions).empty()) return {};
  std::size_t next = gt + 1;
  while (next < text.size() && html::IsTagBlank(text[next])) ++next;
  if (text.substr(next, 2) == "</" && StartsNoCase(text.substr(next + 2), name)) {
    const std::size_t after = next + 2 + name.size();
    if (after >= text.size() || text[after] == '>' || html::IsTagBlank(text[after])) return {};
  }
  return "</" + std::string(name) + ">";
}

std::optional<TagNamePair> PairedTagName(std::string_view text, long caret, const DefinitionTables& definitions,
                                         CaretCheckpoints* checkpoints) {
  if (caret < 1 || static_cast<std::size_t>(caret) > text.size()) return std::nullopt;
  // Only a caret in a name right behind "<" or "</" asks for the pairing,
  // so that other keys cost nothing more.
  constexpr long kLongestName = 64;
  long start = caret;
  while (start > 0 && caret - start < kLongestName && IsNameChar(text[static_cast<std::size_t>(start) - 1])) --start;
  if (start == 0) return std::nullopt;
  long open = start - 1;
  if (text[static_cast<std::size_t>(open)] == '/') --open;
  if (open < 0 || text[static_cast<std::size_t>(open)] != '<') return std::nullopt;
  long end = caret;
  while (static_cast<std::size_t>(end) < text.size() && IsNameChar(text[static_cast<std::size_t>(end)])) ++end;
  if (end == start || !IsAsciiLetter(text[static_cast<std::size_t>(start)])) return std::nullopt;
  const TagMatch match =
      checkpoints ? MatchingTag(text, open, definitions.CheckFinishTags, checkpoints->elements)
                  : MatchingTag(text, open, definitions.CheckFinishTags);
  if (match.kind != TagMatch::Kind::Paired || match.tagStart != open) return std::nullopt;
  const std::size_t partnerName = static_cast<std::size_t>(match.partnerStart) + (open + 1 < start ? 1 : 2);
  const std::string_view name = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  std::size_t partnerEnd = partnerName;
  while (partnerEnd < text.size() && IsNameChar(text[partnerEnd])) ++partnerEnd;
  if (!EqualNoCase(text.substr(partnerName, partnerEnd - partnerName), name)) return std::nullopt;
  TagNamePair pair;
  pair.nameStart = start;
  pair.nameLength = end - start;
  pair.partnerStart = static_cast<long>(partnerName);
  pair.partnerLength = static_cast<long>(partnerEnd - partnerName);
  return pair;
}

const std::vector<NamedColor>& CssColorNames() {
  static const std::vector<NamedColor> kColors = {
      {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
      {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"black", 0x000000},
      {"blanchedalmond", 0xFFEBCD}, {"blue", 0x0000FF}, {"blueviolet", 0x8A2BE2}, {"brown", 0xA52A2A},
      {"burlywood", 0xDEB887}, {"cadetblue", 0x5F9EA0}, {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E},
      {"coral", 0xFF7F50}, {"cornflowerblue", 0x6495ED}, {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C},
      {"cyan", 0x00FFFF}, {"darkblue", 0x00008B}, {"darkcyan", 0x008B8B}, {"darkgoldenrod", 0xB8860B},
      {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400}, {"darkgrey", 0xA9A9A9}, {"darkkhaki", 0xBDB76B},
      {"darkmagenta", 0x8B008B}, {"darkolivegreen", 0x556B2F}, {"darkorange", 0xFF8C00}, {"darkorchid", 0x9932CC},
      {"darkred", 0x8B0000}, {"darksalmon", 0xE9967A}, {"darkseagreen", 0x8FBC8F}, {"darkslateblue", 0x483D8B},
      {"darkslategray", 0x2F4F4F}, {"darkslategrey", 0x2F4F4F}, {"darkturquoise", 0x00CED1},
      {"darkviolet", 0x9400D3}, {"deeppink", 0xFF1493}, {"deepskyblue", 0x00BFFF}, {"dimgray", 0x696969},
      {"dimgrey", 0x696969}, {"dodgerblue", 0x1E90FF}, {"firebrick", 0xB22222}, {"floralwhite", 0xFFFAF0},
      {"forestgreen", 0x228B22}, {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC}, {"ghostwhite", 0xF8F8FF},
      {"gold", 0xFFD700}, {"goldenrod", 0xDAA520}, {"gray", 0x808080}, {"green", 0x008000},
      {"greenyellow", 0xADFF2F}, {"grey", 0x808080}, {"honeydew", 0xF0FFF0}, {"hotpink", 0xFF69B4},
      {"indianred", 0xCD5C5C}, {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C},
      {"lavender", 0xE6E6FA}, {"lavenderblush", 0xFFF0F5}, {"lawngreen", 0x7CFC00}, {"lemonchiffon", 0xFFFACD},
      {"lightblue", 0xADD8E6}, {"lightcoral", 0xF08080}, {"lightcyan", 0xE0FFFF},
      {"lightgoldenrodyellow", 0xFAFAD2}, {"lightgray", 0xD3D3D3}, {"lightgreen", 0x90EE90},
      {"lightgrey", 0xD3D3D3}, {"lightpink", 0xFFB6C1}, {"lightsalmon", 0xFFA07A}, {"lightseagreen", 0x20B2AA},
      {"lightskyblue", 0x87CEFA}, {"lightslategray", 0x778899}, {"lightslategrey", 0x778899},
      {"lightsteelblue", 0xB0C4DE}, {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00}, {"limegreen", 0x32CD32},
      {"linen", 0xFAF0E6}, {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"mediumaquamarine", 0x66CDAA},
      {"mediumblue", 0x0000CD}, {"mediumorchid", 0xBA55D3}, {"mediumpurple", 0x9370DB},
      {"mediumseagreen", 0x3CB371}, {"mediumslateblue", 0x7B68EE}, {"mediumspringgreen", 0x00FA9A},
      {"mediumturquoise", 0x48D1CC}, {"mediumvioletred", 0xC71585}, {"midnightblue", 0x191970},
      {"mintcream", 0xF5FFFA}, {"mistyrose", 0xFFE4E1}, {"moccasin", 0xFFE4B5}, {"navajowhite", 0xFFDEAD},
      {"navy", 0x000080}, {"oldlace", 0xFDF5E6}, {"olive", 0x808000}, {"olivedrab", 0x6B8E23},
      {"orange", 0xFFA500}, {"orangered", 0xFF4500}, {"orchid", 0xDA70D6}, {"palegoldenrod", 0xEEE8AA},
      {"palegreen", 0x98FB98}, {"paleturquoise", 0xAFEEEE}, {"palevioletred", 0xDB7093},
      {"papayawhip", 0xFFEFD5}, {"peachpuff", 0xFFDAB9}, {"peru", 0xCD853F}, {"pink", 0xFFC0CB},
      {"plum", 0xDDA0DD}, {"powderblue", 0xB0E0E6}, {"purple", 0x800080}, {"rebeccapurple", 0x663399},
      {"red", 0xFF0000}, {"rosybrown", 0xBC8F8F}, {"royalblue", 0x4169E1}, {"saddlebrown", 0x8B4513},
      {"salmon", 0xFA8072}, {"sandybrown", 0xF4A460}, {"seagreen", 0x2E8B57}, {"seashell", 0xFFF5EE},
      {"sienna", 0xA0522D}, {"silver", 0xC0C0C0}, {"skyblue", 0x87CEEB}, {"slateblue", 0x6A5ACD},
      {"slategray", 0x708090}, {"slategrey", 0x708090}, {"snow", 0xFFFAFA}, {"springgreen", 0x00FF7F},
      {"steelblue", 0x4682B4}, {"tan", 0xD2B48C}, {"teal", 0x008080}, {"thistle", 0xD8BFD8},
      {"tomato", 0xFF6347}, {"turquoise", 0x40E0D0}, {"violet", 0xEE82EE}, {"wheat", 0xF5DEB3},
      {"white", 0xFFFFFF}, {"whitesmoke", 0xF5F5F5}, {"yellow", 0xFFFF00}, {"yellowgreen", 0x9ACD32},
  };
  return kColors;
}

}  // namespace tavel
