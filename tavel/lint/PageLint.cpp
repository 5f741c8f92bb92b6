#include "tavel/lint/PageLint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>

#include "html/CodePage.h"
#include "html/TagSyntax.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/shell/TextRules.h"

namespace tavel {
namespace {

constexpr std::size_t kMaxOpen = 65535;
constexpr std::uint32_t kNoElement = 0xFFFFFFFFu;

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <typename Value>
using NameMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

enum class Kind { Unchecked, Color, Drop, DropSize, DropValue, Size, Value };
enum class Ending { Required, Void, Optional, Text, Foreign };

struct OptionInfo {
  Kind kind = Kind::Unchecked;
  std::vector<std::string> values;  // lower-cased
  std::string shownValues;          // as written, for messages
};

struct AttributeInfo {
  const OptionInfo* option = nullptr;
  bool valued = false;
};

struct ElementInfo {
  std::string name;  // lower-cased
  Ending ending = Ending::Required;
  NameMap<AttributeInfo> attributes;
  std::vector<std::string> attributeNames;  // in definition order, for suggestions
};

constexpr std::array<std::string_view, kLintRuleCount> kRuleNames = {
    "unknown-tag",     "unknown-attribute", "bad-value",    "duplicate-attribute", "duplicate-id",
    "unclosed-element", "stray-end-tag",    "missing-file", "missing-fragment",    "missing-alt"};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void LowerInto(std::string_view text, std::string* out) {
  out->resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) (*out)[i] = Lower(text[i]);
}

std::string LowerCopy(std::string_view text) {
  std::string out;
  LowerInto(text, &out);
  return out;
}

// The CSS colour names, which COLOR values may use instead of digits.
constexpr std::string_view kColorNames[] = {
    "aliceblue", "antiquewhite", "aqua", "aquamarine", "azure", "beige", "bisque", "black", "blanchedalmond",
    "blue", "blueviolet", "brown", "burlywood", "cadetblue", "chartreuse", "chocolate", "coral",
    "cornflowerblue", "cornsilk", "crimson", "cyan", "darkblue", "darkcyan", "darkgoldenrod", "darkgray",
    "darkgreen", "darkgrey", "darkkhaki", "darkmagenta", "darkolivegreen", "darkorange", "darkorchid",
    "darkred", "darksalmon", "darkseagreen", "darkslateblue", "darkslategray", "darkslategrey",
    "darkturquoise", "darkviolet", "deeppink", "deepskyblue", "dimgray", "dimgrey", "dodgerblue",
    "firebrick", "floralwhite", "forestgreen", "fuchsia", "gainsboro", "ghostwhite", "gold", "goldenrod",
    "gray", "green", "greenyellow", "grey", "honeydew", "hotpink", "indianred", "indigo", "ivory", "khaki",
    "lavender", "lavenderblush", "lawngreen", "lemonchiffon", "lightblue", "lightcoral", "lightcyan",
    "lightgoldenrodyellow", "lightgray", "lightgreen", "lightgrey", "lightpink", "lightsalmon",
    "lightseagreen", "lightskyblue", "lightslategray", "lightslategrey", "lightsteelblue", "lightyellow",
    "lime", "limegreen", "linen", "magenta", "maroon", "mediumaquamarine", "mediumblue", "mediumorchid",
    "mediumpurple", "mediumseagreen", "mediumslateblue", "mediumspringgreen", "mediumturquoise",
    "mediumvioletred", "midnightblue", "mintcream", "mistyrose", "moccasin", "navajowhite", "navy",
    "oldlace", "olive", "olivedrab", "orange", "orangered", "orchid", "palegoldenrod", "palegreen",
    "paleturquoise", "palevioletred", "papayawhip", "peachpuff", "peru", "pink", "plum", "powderblue",
    "purple", "rebeccapurple", "red", "rosybrown", "royalblue", "saddlebrown", "salmon", "sandybrown",
    "seagreen", "seashell", "sienna", "silver", "skyblue", "slateblue", "slategray", "slategrey", "snow",
    "springgreen", "steelblue", "tan", "teal", "thistle", "tomato", "turquoise", "violet", "wheat", "white",
    "whitesmoke", "yellow", "yellowgreen", "transparent"};

// The edits (insert, delete, change, swap of neighbours) between a and b,
// or limit + 1 when there are more than limit.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit) {
  const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (gap > limit) return limit + 1;
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    std::size_t rowBest = current[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
      rowBest = std::min(rowBest, current[j]);
    }
    if (rowBest > limit) return limit + 1;
    before.swap(previous);
    previous.swap(current);
  }
  return previous[b.size()];
}

// The candidate one or two edits from name (fewer edits than name has
// letters, so that a short name is not matched to anything), or "".
std::string_view Suggestion(std::string_view name, const std::vector<std::string>& candidates) {
  std::string_view best;
  std::size_t bestDistance = 3;
  for (const std::string& candidate : candidates) {
    const std::size_t distance = EditDistance(name, candidate, bestDistance - 1);
    if (distance < bestDistance && distance < name.size()) {
      best = candidate;
      bestDistance = distance;
      if (distance == 1) break;
    }
  }
  return best;
}

// A value with its character references read: the named ones for the
// characters of markup, and numbered ones for ASCII characters; others stay
// as written.
std::string DecodeValue(std::string_view value) {
  if (value.find('&') == std::string_view::npos) return std::string(value);
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '&') {
      out += value[i];
      continue;
    }
    const std::size_t semicolon = value.find(';', i);
    if (semicolon == std::string_view::npos || semicolon - i > 10) {
      out += value[i];
      continue;
    }
    const std::string name = LowerCopy(value.substr(i + 1, semicolon - i - 1));
    int code = -1;
    if (name == "amp") code = '&';
    else if (name == "lt") code = '<';
    else if (name == "gt") code = '>';
    else if (name == "quot") code = '"';
    else if (name == "apos") code = '\'';
    else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x';
      const std::string_view digits = std::string_view(name).substr(hex ? 2 : 1);
      int number = 0;
      bool good = !digits.empty();
      for (char c : digits) {
        const int digit = IsDigit(c) ? c - '0' : (hex && c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (digit < 0 || number > 0x10FFFF) {
          good = false;
          break;
        }
        number = number * (hex ? 16 : 10) + digit;
      }
      if (good && number > 0 && number < 128) code = number;
    }
    if (code < 0) {
      out += value[i];
      continue;
    }
    out += static_cast<char>(code);
    i = semicolon;
  }
  return out;
}

bool IsWholeNumber(std::string_view value, bool signAllowed) {
  if (signAllowed && !value.empty() && (value[0] == '+' || value[0] == '-')) value.remove_prefix(1);
  return !value.empty() && std::all_of(value.begin(), value.end(), IsDigit);
}

// A number of pixels or a percentage: digits, a fraction, a "%".
bool IsLength(std::string_view value) {
  if (!value.empty() && value.back() == '%') value.remove_suffix(1);
  const std::size_t dot = value.find('.');
  if (dot == std::string_view::npos) return IsWholeNumber(value, false);
  const std::string_view whole = value.substr(0, dot);
  const std::string_view fraction = value.substr(dot + 1);
  return (whole.empty() || IsWholeNumber(whole, false)) && IsWholeNumber(fraction, false);
}

bool IsColor(std::string_view value) {
  if (!value.empty() && value[0] == '#') {
    const std::string_view digits = value.substr(1);
    return (digits.size() == 6 || digits.size() == 3) &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  }
  const std::string lower = LowerCopy(value);
  return std::find(std::begin(kColorNames), std::end(kColorNames), lower) != std::end(kColorNames);
}

bool InList(const OptionInfo& option, std::string_view value) {
  const std::string lower = LowerCopy(value);
  return std::find(option.values.begin(), option.values.end(), lower) != option.values.end();
}

// What the value should be instead, or "" when the kind accepts it.
std::string ValueAdvice(const OptionInfo& option, std::string_view value) {
  switch (option.kind) {
    case Kind::Unchecked:
      return {};
    case Kind::Color:
      return IsColor(value) ? "" : "write # and six hex digits (#FF0000), three (#F00), or a colour name";
    case Kind::Drop:
      return InList(option, value) ? "" : "write one of " + option.shownValues;
    case Kind::DropSize:
      return IsWholeNumber(value, true) || InList(option, value) ? "" : "write a whole number such as 3, +1 or -1";
    case Kind::DropValue:
    case Kind::Value:
      return IsLength(value) || (option.kind == Kind::DropValue && InList(option, value))
                 ? ""
                 : "write a number of pixels or a percentage";
    case Kind::Size:
      return IsWholeNumber(value, false) ? "" : "write a whole number";
  }
  return {};
}

OptionInfo ReadOption(std::string_view line) {
  // name=KIND:values|help
  OptionInfo option;
  const std::size_t bar = line.find('|');
  const std::string_view head = line.substr(0, bar);
  const std::size_t equals = head.find('=');
  if (equals == std::string_view::npos) return option;
  const std::string_view kindText = head.substr(equals + 1);
  const std::size_t colon = kindText.find(':');
  const std::string kind = html::UpperAnsi(TrimSpaces(kindText.substr(0, colon)));
  std::string_view list = colon == std::string_view::npos ? std::string_view() : kindText.substr(colon + 1);
  if (kind == "COLOR") option.kind = Kind::Color;
  else if (kind == "DROP") option.kind = Kind::Drop;
  else if (kind == "DROPSIZE") option.kind = Kind::DropSize;
  else if (kind == "DROPVALUE") option.kind = Kind::DropValue;
  else if (kind == "SIZE") option.kind = Kind::Size;
  else if (kind == "VALUE") option.kind = Kind::Value;
  std::size_t start = 0;
  bool first = true;
  while (start <= list.size() && !list.empty()) {
    const std::size_t comma = list.find(',', start);
    const std::string_view item = list.substr(start, comma == std::string_view::npos ? comma : comma - start);
    // A range leads the lists of sizes and numbers; the numbers are no words.
    const bool range = first && (option.kind == Kind::DropSize || option.kind == Kind::DropValue);
    if (!range) {
      option.values.push_back(LowerCopy(item));
      if (!option.shownValues.empty()) option.shownValues += ", ";
      option.shownValues += item;
    }
    first = false;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (option.kind == Kind::Drop && option.values.empty()) option.kind = Kind::Unchecked;
  return option;
}

}  // namespace

struct LintRules::Tables {
  std::vector<ElementInfo> elements;
  NameMap<std::uint32_t> elementIndex;
  std::vector<std::string> tagNames;  // for suggestions
  std::vector<std::unique_ptr<OptionInfo>> options;
  std::unique_ptr<NameSet> addresses;
  std::string addressList;
  std::uint32_t img = kNoElement;
  std::uint32_t base = kNoElement;
  std::uint32_t anchor = kNoElement;
};

LintRules::LintRules(const DefinitionTables& definitions) : tables_(std::make_unique<Tables>()) {
  Tables& t = *tables_;
  NameMap<const OptionInfo*> optionByName;
  for (const std::string& line : definitions.OptionDefs) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string name = LowerCopy(TrimSpaces(std::string_view(line).substr(0, equals)));
    if (optionByName.contains(name)) continue;
    t.options.push_back(std::make_unique<OptionInfo>(ReadOption(line)));
    optionByName.emplace(std::move(name), t.options.back().get());
  }
  for (const std::string& line : definitions.TagDefs) {
    const std::string_view head = std::string_view(line).substr(0, line.find('|'));
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < head.size()) {
      const std::size_t space = head.find(' ', start);
      const std::string_view word = head.substr(start, space == std::string_view::npos ? space : space - start);
      if (!word.empty()) words.push_back(word);
      if (space == std::string_view::npos) break;
      start = space + 1;
    }
    if (words.empty()) continue;
    std::string name = LowerCopy(words[0]);
    if (t.elementIndex.contains(name)) continue;
    ElementInfo element;
    element.name = name;
    for (std::size_t i = 1; i < words.size(); ++i) {
      const bool valued = words[i].ends_with('=');
      std::string attribute = LowerCopy(valued ? words[i].substr(0, words[i].size() - 1) : words[i]);
      const auto option = optionByName.find(attribute);
      element.attributeNames.push_back(attribute);
      element.attributes.emplace(std::move(attribute),
                                 AttributeInfo{option == optionByName.end() ? nullptr : option->second, valued});
    }
    t.elementIndex.emplace(name, static_cast<std::uint32_t>(t.elements.size()));
    t.tagNames.push_back(name);
    t.elements.push_back(std::move(element));
  }
  for (const std::string& line : definitions.EndTagDefs) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    const auto found = t.elementIndex.find(std::string_view(line).substr(0, space));
    if (found == t.elementIndex.end()) continue;
    const std::string_view word = TrimSpaces(std::string_view(line).substr(space + 1));
    Ending& ending = t.elements[found->second].ending;
    if (word == "void") ending = Ending::Void;
    else if (word == "optional") ending = Ending::Optional;
    else if (word == "text") ending = Ending::Text;
    else if (word == "foreign") ending = Ending::Foreign;
  }
  t.addressList = definitions.AddressArgs;
  t.addresses = std::make_unique<NameSet>(t.addressList);
  const auto indexOf = [&](std::string_view name) {
    const auto found = t.elementIndex.find(name);
    return found == t.elementIndex.end() ? kNoElement : found->second;
  };
  t.img = indexOf("img");
  t.base = indexOf("base");
  t.anchor = indexOf("a");
}

LintRules::~LintRules() = default;

std::string_view LintRuleName(LintRule rule) { return kRuleNames[static_cast<std::size_t>(rule)]; }

std::optional<LintRule> LintRuleNamed(std::string_view name) {
  for (std::size_t i = 0; i < kRuleNames.size(); ++i) {
    if (kRuleNames[i] == name) return static_cast<LintRule>(i);
  }
  return std::nullopt;
}

LintSeverity LintRuleSeverity(LintRule rule) {
  switch (rule) {
    case LintRule::UnknownAttribute:
    case LintRule::BadValue:
    case LintRule::MissingAlt:
      return LintSeverity::Warning;
    default:
      return LintSeverity::Error;
  }
}

std::string_view LintSeverityName(LintSeverity severity) {
  return severity == LintSeverity::Error ? "error" : "warning";
}

LineIndex::LineIndex(std::string_view text) {
  starts_.push_back(0);
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t at = 0;
  while (at < size) {
    // Most bytes are neither CR nor LF: find the next LF, then look for a
    // lone CR before it only when the stretch holds one.
    const void* lf = std::memchr(data + at, '\n', size - at);
    const std::size_t lfAt = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
    const void* cr = std::memchr(data + at, '\r', lfAt - at);
    if (cr) {
      const std::size_t crAt = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
      if (crAt + 1 < size && data[crAt + 1] == '\n') {
        starts_.push_back(crAt + 2);
        at = crAt + 2;
      } else {
        starts_.push_back(crAt + 1);
        at = crAt + 1;
      }
      continue;
    }
    if (lfAt >= size) break;
    starts_.push_back(lfAt + 1);
    at = lfAt + 1;
  }
}

std::pair<std::size_t, std::size_t> LineIndex::At(std::size_t offset) const {
  const auto line = std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin();
  return {static_cast<std::size_t>(line), offset - starts_[static_cast<std::size_t>(line - 1)] + 1};
}

namespace {

struct OpenElement {
  std::size_t offset = 0;      // of "<"
  std::size_t nameLength = 0;  // the name as written
  std::uint32_t element = kNoElement;
  bool reported = false;  // unknown: its tag was reported already
};

enum class Mode : std::uint8_t { Markup, Text, Foreign };

// Everything the scan carries from one tag to the next. The kept states of
// LintCheckpoints are copies of it, with the counts of what was found.
struct ScanState {
  std::size_t at = 0;
  std::vector<OpenElement> open;
  Mode mode = Mode::Markup;
  std::size_t foreignDepth = 0;  // foreign elements of the root's name open inside it
  bool capped = false;
  bool hasBase = false;
  // End tags that an ancestor's end tag reached first: the element was
  // reported open there, so its own end tag later is the same fault.
  std::vector<std::string> closedEarly;
  std::size_t findings = 0;
  std::size_t links = 0;
  std::size_t ids = 0;
};

struct Anchor {
  std::string name;
  std::size_t offset;
};

class Scanner {
 public:
  Scanner(std::string_view text, const LintRules::Tables& tables, const LineIndex& lines, ScanState& state,
          std::vector<LintFinding>& findings, std::vector<PageLink>& links, std::vector<Anchor>& ids,
          NameMap<std::size_t>& idIndex)
      : text_(text), t_(tables), lines_(lines), s_(state), findings_(findings), links_(links), ids_(ids),
        idIndex_(idIndex) {}

  // Scans on from s_.at to the end of the text, calling keep() after each
  // tag, where the caller may keep a copy of the state.
  template <typename Keep>
  void Run(Keep keep) {
    const std::size_t size = text_.size();
    while (s_.at < size) {
      if (s_.mode == Mode::Text) {
        if (!SkipText()) return;
        keep();
        continue;
      }
      const std::size_t open = text_.find('<', s_.at);
      if (open == std::string_view::npos || open + 1 >= size) {
        s_.at = size;
        return;
      }
      const char next = text_[open + 1];
      if (next == '!' && text_.substr(open + 2, 2) == "--") {
        // "<!-->" and "<!--->" are whole comments, as browsers read them.
        std::size_t from = open + 4;
        if (text_.substr(from, 1) == ">") {
          s_.at = from + 1;
          continue;
        }
        if (text_.substr(from, 2) == "->") {
          s_.at = from + 2;
          continue;
        }
        const std::size_t close = text_.find("-->", from);
        if (close == std::string_view::npos) {
          s_.at = size;
          return;
        }
        s_.at = close + 3;
        continue;
      }
      if (next == '!' || next == '?') {
        const std::size_t close = text_.find('>', open + 2);
        s_.at = close == std::string_view::npos ? size : close + 1;
        continue;
      }
      const bool end = next == '/';
      if (!(end ? open + 2 < size && IsAsciiLetter(text_[open + 2]) : IsAsciiLetter(next))) {
        if (end) {  // "</>" or "</ ...>": nothing a browser shows
          const std::size_t close = text_.find('>', open + 2);
          s_.at = close == std::string_view::npos ? size : close + 1;
        } else {
          s_.at = open + 1;
        }
        continue;
      }
      const std::size_t boundary = html::TagBoundary(text_, open);
      // A tag the end of the page cuts is no tag yet.
      if (boundary >= size) {
        s_.at = size;
        return;
      }
      const bool unfinished = text_[boundary] == '<';
      s_.at = unfinished ? boundary : boundary + 1;
      const std::string_view content = text_.substr(open + 1, boundary - open - 1);
      if (end) {
        EndTag(open, content.substr(1));
      } else {
        StartTag(open, content);
      }
      keep();
    }
  }

 private:
  void Add(LintRule rule, std::size_t offset, std::size_t length, std::string message) {
    LintFinding finding;
    finding.rule = rule;
    finding.severity = LintRuleSeverity(rule);
    finding.offset = offset;
    finding.length = length;
    std::tie(finding.line, finding.column) = lines_.At(offset);
    finding.message = std::move(message);
    findings_.push_back(std::move(finding));
  }

  std::string LineOf(std::size_t offset) const { return std::to_string(lines_.At(offset).first); }

  static std::string_view NameIn(std::string_view content) {
    std::size_t end = 0;
    while (end < content.size() && !html::IsTagBlank(content[end]) && content[end] != '/') ++end;
    return content.substr(0, end);
  }

  std::uint32_t Element(std::string_view name) {
    LowerInto(name, &lower_);
    const auto found = t_.elementIndex.find(lower_);
    return found == t_.elementIndex.end() ? kNoElement : found->second;
  }

  Ending EndingOf(std::uint32_t element) const {
    return element == kNoElement ? Ending::Required : t_.elements[element].ending;
  }

  std::string_view NameOfOpen(const OpenElement& entry) const {
    return text_.substr(entry.offset + 1, entry.nameLength);
  }

  // Skips a text element's content to its own end tag, which it then reads.
  // False at the end of the page.
  bool SkipText() {
    const OpenElement& top = s_.open.back();
    const std::string_view name = NameOfOpen(top);
    std::size_t from = s_.at;
    while (true) {
      const std::size_t open = text_.find("</", from);
      if (open == std::string_view::npos) {
        s_.at = text_.size();
        return false;
      }
      const std::size_t after = open + 2 + name.size();
      if (after <= text_.size() && html::EqualUpperAnsi(text_.substr(open + 2, name.size()), name) &&
          (after == text_.size() || html::IsTagBlank(text_[after]) || text_[after] == '/' || text_[after] == '>')) {
        const std::size_t boundary = html::TagBoundary(text_, open);
        if (boundary >= text_.size()) {
          s_.at = text_.size();
          return false;
        }
        s_.mode = Mode::Markup;
        s_.at = text_[boundary] == '<' ? boundary : boundary + 1;
        EndTag(open, text_.substr(open + 2, boundary - open - 2));
        return true;
      }
      from = open + 2;
    }
  }

  void StartTag(std::size_t open, std::string_view content) {
    const std::string_view name = NameIn(content);
    const bool selfClosing = !content.empty() && content.back() == '/';
    if (s_.mode == Mode::Foreign) {
      // Only the nesting of the root's own name matters in there.
      if (!selfClosing && html::EqualUpperAnsi(name, NameOfOpen(s_.open.back()))) ++s_.foreignDepth;
      return;
    }
    const std::uint32_t element = Element(name);
    const bool custom = name.find('-') != std::string_view::npos;
    bool reported = false;
    if (element == kNoElement && !custom) {
      std::string message = "unknown tag <" + std::string(name) + ">";
      const std::string_view suggestion = Suggestion(lower_, t_.tagNames);
      if (!suggestion.empty()) message += "; did you mean <" + std::string(suggestion) + ">?";
      Add(LintRule::UnknownTag, open, name.size() + 1, std::move(message));
      reported = true;
    }
    Attributes(open, content.substr(name.size()), element, name);

    const Ending ending = EndingOf(element);
    if (ending == Ending::Void) return;
    if (ending == Ending::Foreign && selfClosing) return;
    if (s_.capped) return;
    if (s_.open.size() >= kMaxOpen) {
      // Beyond the cap the nesting cannot be told; it is no longer judged.
      s_.capped = true;
      s_.open.clear();
      s_.mode = Mode::Markup;
      return;
    }
    s_.open.push_back({open, name.size(), element, reported});
    if (ending == Ending::Text) s_.mode = Mode::Text;
    if (ending == Ending::Foreign) {
      s_.mode = Mode::Foreign;
      s_.foreignDepth = 0;
    }
  }

  void EndTag(std::size_t open, std::string_view content) {
    const std::string_view name = NameIn(content);
    if (s_.capped) return;
    if (s_.mode == Mode::Foreign) {
      if (!html::EqualUpperAnsi(name, NameOfOpen(s_.open.back()))) return;
      if (s_.foreignDepth > 0) {
        --s_.foreignDepth;
        return;
      }
      s_.mode = Mode::Markup;
      s_.open.pop_back();
      return;
    }
    const std::uint32_t element = Element(name);
    const std::size_t shown = name.size() + 2;
    auto match = s_.open.rbegin();
    for (; match != s_.open.rend(); ++match) {
      if (match->element == element && (element != kNoElement || html::EqualUpperAnsi(NameOfOpen(*match), name))) break;
    }
    if (match == s_.open.rend()) {
      const auto early = std::find(s_.closedEarly.begin(), s_.closedEarly.end(), lower_);
      if (early != s_.closedEarly.end()) {
        s_.closedEarly.erase(early);
        return;
      }
      if (element == kNoElement && name.find('-') == std::string_view::npos) {
        Add(LintRule::UnknownTag, open, shown, "unknown tag </" + std::string(name) + ">");
      } else if (EndingOf(element) == Ending::Void) {
        Add(LintRule::StrayEndTag, open, shown,
            "</" + std::string(name) + "> closes nothing: <" + std::string(name) + "> has no end tag");
      } else {
        Add(LintRule::StrayEndTag, open, shown, "</" + std::string(name) + "> closes nothing");
      }
      return;
    }
    // The elements inside the one this end tag closes end with it; those
    // that needed their own end tag were left open.
    const std::size_t keep = static_cast<std::size_t>(s_.open.rend() - match) - 1;
    for (std::size_t i = s_.open.size(); i-- > keep + 1;) {
      const OpenElement& inner = s_.open[i];
      if (EndingOf(inner.element) != Ending::Required || inner.reported) continue;
      const std::string innerName(NameOfOpen(inner));
      Add(LintRule::UnclosedElement, inner.offset, inner.nameLength + 1,
          "<" + innerName + "> is not closed before </" + std::string(name) + "> on line " + LineOf(open));
      s_.closedEarly.push_back(LowerCopy(innerName));
    }
    s_.open.resize(keep);
  }

  void Attributes(std::size_t open, std::string_view rest, std::uint32_t element, std::string_view tagName) {
    const std::size_t base = open + 1 + tagName.size();  // offset of rest in text_
    const ElementInfo* info = element == kNoElement ? nullptr : &t_.elements[element];
    seen_.clear();
    bool hasAlt = false;
    std::size_t i = 0;
    while (i < rest.size()) {
      while (i < rest.size() && (html::IsTagBlank(rest[i]) || rest[i] == '/')) ++i;
      if (i >= rest.size()) break;
      const std::size_t nameStart = i;
      ++i;  // a name may begin with "="
      while (i < rest.size() && !html::IsTagBlank(rest[i]) && rest[i] != '/' && rest[i] != '=') ++i;
      const std::string_view name = rest.substr(nameStart, i - nameStart);
      std::size_t j = i;
      while (j < rest.size() && html::IsTagBlank(rest[j])) ++j;
      bool valued = false;
      std::string_view value;
      std::size_t valueStart = 0;
      if (j < rest.size() && rest[j] == '=') {
        valued = true;
        ++j;
        while (j < rest.size() && html::IsTagBlank(rest[j])) ++j;
        valueStart = j;
        if (j < rest.size() && (rest[j] == '"' || rest[j] == '\'')) {
          const std::size_t close = rest.find(rest[j], j + 1);
          valueStart = j + 1;
          value = rest.substr(j + 1, close == std::string_view::npos ? std::string_view::npos : close - j - 1);
          i = close == std::string_view::npos ? rest.size() : close + 1;
        } else {
          std::size_t k = j;
          while (k < rest.size() && !html::IsTagBlank(rest[k])) ++k;
          value = rest.substr(j, k - j);
          i = k;
        }
      }
      Attribute(base + nameStart, name, valued, base + valueStart, value, base + i, info, tagName, &hasAlt);
    }
    if (element != kNoElement && element == t_.img && !hasAlt) {
      Add(LintRule::MissingAlt, open, tagName.size() + 1,
          "<" + std::string(tagName) + "> has no alt text; write alt=\"\" for an image that only decorates");
    }
    if (element != kNoElement && element == t_.base) {
      for (const std::string& seen : seen_) {
        if (seen == "href") s_.hasBase = true;
      }
    }
  }

  void Attribute(std::size_t offset, std::string_view name, bool valued, std::size_t valueOffset,
                 std::string_view value, std::size_t end, const ElementInfo* info, std::string_view tagName,
                 bool* hasAlt) {
    const std::string lower = LowerCopy(name);
    if (std::find(seen_.begin(), seen_.end(), lower) != seen_.end()) {
      Add(LintRule::DuplicateAttribute, offset, end - offset,
          "<" + std::string(tagName) + "> has " + std::string(name) + " twice; the browser keeps the first");
      return;
    }
    seen_.push_back(lower);
    if (lower == "alt") *hasAlt = true;
    const bool anchorName = lower == "name" && info && t_.anchor != kNoElement && &t_.elements[t_.anchor] == info;
    if (valued && (lower == "id" || anchorName)) {
      std::string key = DecodeValue(value);
      if (lower == "id" && !key.empty()) {
        const auto [found, added] = idIndex_.emplace(key, valueOffset);
        if (!added) {
          Add(LintRule::DuplicateId, valueOffset, value.size(),
              "the id \"" + key + "\" is already used on line " + LineOf(found->second));
        } else {
          ids_.push_back({std::move(key), valueOffset});
        }
      } else if (!key.empty()) {
        ids_.push_back({std::move(key), valueOffset});
      }
    }
    if (valued && info && t_.addresses->Contains(lower)) {
      links_.push_back({valueOffset, value.size(), DecodeValue(value)});
    }
    if (!info) return;
    const auto declared = info->attributes.find(lower);
    if (declared == info->attributes.end()) {
      // Data attributes are the page's own, and the aria- attributes of
      // assistive technology go on any element, by HTML's rules.
      if (lower.starts_with("data-") || lower.starts_with("aria-")) return;
      std::string message = "<" + std::string(tagName) + "> takes no attribute " + std::string(name);
      const std::string_view suggestion = Suggestion(lower, info->attributeNames);
      if (!suggestion.empty()) message += "; did you mean " + std::string(suggestion) + "?";
      Add(LintRule::UnknownAttribute, offset, end - offset, std::move(message));
      return;
    }
    if (!valued || !declared->second.option) return;
    const std::string decoded(html::TrimTagBlanks(DecodeValue(value)));
    const std::string advice = ValueAdvice(*declared->second.option, decoded);
    if (!advice.empty()) {
      Add(LintRule::BadValue, valueOffset, value.size(),
          "\"" + std::string(value) + "\" is no value for " + lower + ": " + advice);
    }
  }

  std::string_view text_;
  const LintRules::Tables& t_;
  const LineIndex& lines_;
  ScanState& s_;
  std::vector<LintFinding>& findings_;
  std::vector<PageLink>& links_;
  std::vector<Anchor>& ids_;
  NameMap<std::size_t>& idIndex_;
  std::string lower_;
  std::vector<std::string> seen_;
};

// The findings the end of the page makes: the elements still open there.
void AddOpenAtEnd(std::string_view text, const LintRules::Tables& t, const ScanState& state, const LineIndex& lines,
                  std::vector<LintFinding>* findings) {
  if (state.capped) return;
  for (const OpenElement& entry : state.open) {
    const Ending ending = entry.element == kNoElement ? Ending::Required : t.elements[entry.element].ending;
    if (entry.reported || (ending != Ending::Required && ending != Ending::Text && ending != Ending::Foreign)) {
      continue;
    }
    LintFinding finding;
    finding.rule = LintRule::UnclosedElement;
    finding.severity = LintRuleSeverity(finding.rule);
    finding.offset = entry.offset;
    finding.length = entry.nameLength + 1;
    std::tie(finding.line, finding.column) = lines.At(entry.offset);
    finding.message = "<" + std::string(text.substr(entry.offset + 1, entry.nameLength)) + "> is never closed";
    findings->push_back(std::move(finding));
  }
}

bool ByOffset(const LintFinding& a, const LintFinding& b) { return a.offset < b.offset; }

}  // namespace

std::vector<LintFinding> MergeFindings(std::vector<LintFinding> a, std::vector<LintFinding> b) {
  std::vector<LintFinding> merged;
  merged.reserve(a.size() + b.size());
  std::merge(std::make_move_iterator(a.begin()), std::make_move_iterator(a.end()), std::make_move_iterator(b.begin()),
             std::make_move_iterator(b.end()), std::back_inserter(merged), ByOffset);
  return merged;
}

struct LintCheckpoints::Impl {
  std::size_t spacing;
  std::vector<ScanState> states;  // by offset; the first is the page's start
  std::vector<LintFinding> findings;
  std::vector<PageLink> links;
  std::vector<Anchor> ids;
  NameMap<std::size_t> idIndex;
  PageLintResult result;
};

LintCheckpoints::LintCheckpoints(std::size_t spacing) : impl_(std::make_unique<Impl>()) {
  impl_->spacing = spacing;
  Clear();
}

LintCheckpoints::~LintCheckpoints() = default;

void LintCheckpoints::Clear() {
  impl_->states.assign(1, ScanState{});
  impl_->findings.clear();
  impl_->links.clear();
  impl_->ids.clear();
  impl_->idIndex.clear();
}

void LintCheckpoints::TextChangedFrom(std::size_t offset) {
  auto& states = impl_->states;
  // A state at offset came from reading the tag that ended just before it,
  // which the change may have touched.
  while (states.size() > 1 && states.back().at >= offset) states.pop_back();
}

const PageLintResult& LintCheckpoints::Lint(std::string_view text, const LintRules& rules) {
  Impl& m = *impl_;
  const LintRules::Tables& t = rules.tables();
  if (m.states.back().at > text.size()) TextChangedFrom(text.size());
  ScanState state = m.states.back();
  resumedAt_ = state.at;
  // What was found after the state is found again.
  m.findings.resize(std::min(m.findings.size(), state.findings));
  m.links.resize(std::min(m.links.size(), state.links));
  while (m.ids.size() > state.ids) {
    const auto found = m.idIndex.find(m.ids.back().name);
    if (found != m.idIndex.end() && found->second == m.ids.back().offset) m.idIndex.erase(found);
    m.ids.pop_back();
  }
  // Ids that were only duplicates found again stay out of the index.
  const LineIndex lines(text);
  Scanner scanner(text, t, lines, state, m.findings, m.links, m.ids, m.idIndex);
  std::size_t nextKeep = state.at + m.spacing;
  scanner.Run([&] {
    if (state.at < nextKeep) return;
    // A deep path would make every kept copy large; such stretches keep none.
    if (state.open.size() > 1024) return;
    state.findings = m.findings.size();
    state.links = m.links.size();
    state.ids = m.ids.size();
    m.states.push_back(state);
    nextKeep = state.at + m.spacing;
  });
  std::vector<LintFinding> tail;
  AddOpenAtEnd(text, t, state, lines, &tail);
  m.result.findings = m.findings;
  std::stable_sort(m.result.findings.begin(), m.result.findings.end(), ByOffset);
  m.result.findings = MergeFindings(std::move(m.result.findings), std::move(tail));
  m.result.links = m.links;
  m.result.hasBase = state.hasBase;
  m.result.anchors.names.clear();
  for (const Anchor& anchor : m.ids) m.result.anchors.names.insert(anchor.name);
  return m.result;
}

PageLintResult LintPage(std::string_view text, const LintRules& rules) {
  LintCheckpoints checkpoints(static_cast<std::size_t>(-1) / 2);
  return checkpoints.Lint(text, rules);
}

namespace {

// Whether the address begins with a scheme ("https:", "mailto:").
bool HasScheme(std::string_view address) {
  for (std::size_t i = 0; i < address.size(); ++i) {
    const char c = address[i];
    if (c == ':') return i > 0;
    const bool letter = IsAsciiLetter(c);
    if (!(letter || (i > 0 && (IsDigit(c) || c == '+' || c == '-' || c == '.')))) return false;
  }
  return false;
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  c = Lower(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexDigit(text[i + 1]);
      const int low = HexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// folder + relative, with "." and ".." steps resolved.
std::string Join(const std::string& folder, std::string_view relative) {
  std::string joined = folder + std::string(relative);
  const bool absolute = joined.starts_with('/');
  std::vector<std::string_view> parts;
  std::string_view rest = joined;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") parts.pop_back();
      else if (!absolute) parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '/';
    out += parts[i];
  }
  if (out.empty()) out = ".";
  return out;
}

}  // namespace

std::vector<LintFinding> CheckLinks(const PageLintResult& page, std::string_view text, const LinkContext& context,
                                    LinkTargets& targets) {
  std::vector<LintFinding> findings;
  std::unique_ptr<LineIndex> lines;
  const auto add = [&](LintRule rule, const PageLink& link, std::string message) {
    if (!lines) lines = std::make_unique<LineIndex>(text);
    LintFinding finding;
    finding.rule = rule;
    finding.severity = LintRuleSeverity(rule);
    finding.offset = link.offset;
    finding.length = link.length;
    std::tie(finding.line, finding.column) = lines->At(link.offset);
    finding.message = std::move(message);
    findings.push_back(std::move(finding));
  };
  const std::string folder = FolderOf(context.pagePath);
  for (const PageLink& link : page.links) {
    const std::string_view address = html::TrimTagBlanks(link.address);
    if (address.empty() || HasScheme(address) || address.starts_with("//")) continue;
    // Addresses a server or a template fills in are not files yet.
    if (address.find_first_of("{}$<") != std::string_view::npos) continue;
    const std::size_t hash = address.find('#');
    const std::string_view pathAndQuery = address.substr(0, hash);
    const std::string_view path = pathAndQuery.substr(0, pathAndQuery.find('?'));
    const std::string fragment =
        hash == std::string_view::npos ? std::string() : PercentDecoded(address.substr(hash + 1));
    const PageAnchors* anchors = &page.anchors;
    std::string where = "this page";
    if (!path.empty()) {
      if (page.hasBase || context.pagePath.empty()) continue;
      std::string target;
      if (path.starts_with('/')) {
        if (context.siteRoot.empty()) continue;
        target = Join(context.siteRoot + "/", PercentDecoded(path.substr(1)));
      } else {
        target = Join(folder, PercentDecoded(path));
      }
      if (!targets.Exists(target)) {
        add(LintRule::MissingFile, link,
            "\"" + std::string(path) + "\" names no file (looked for " + target + ")");
        continue;
      }
      if (fragment.empty()) continue;
      anchors = target == Join("", context.pagePath) ? &page.anchors : targets.AnchorsOf(target);
      if (!anchors) continue;
      where = "\"" + std::string(path) + "\"";
    }
    // "#" and "#top" lead to the top of any page.
    if (fragment.empty() || fragment == "top" || hash == std::string_view::npos) continue;
    if (!anchors->names.contains(fragment)) {
      add(LintRule::MissingFragment, link, "no id or <a name> \"" + fragment + "\" in " + where);
    }
  }
  return findings;
}

}  // namespace tavel
