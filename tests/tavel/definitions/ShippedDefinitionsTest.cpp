// Checks the data that ships beside Tavel: the definition file, the empty-
// document skeleton and the page templates. Every feature of the inspector,
// the element checks, the arranger and the Insert menu reads tavel.def, so a
// slip there (a tag hidden behind a longer name, an attribute without a kind,
// a void element that must be closed) shows up as a wrong editor or a false
// report. These tests read the lines the way those features read them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "html/Encoding.h"
#include "platform/FileIO.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/document/TemplateCaptions.h"
#include "tavel/inspector/AttributeEditors.h"
#include "tavel/inspector/AttributeWriter.h"
#include "tavel/inspector/ElementPath.h"

namespace tavel {
namespace {

const std::string kDataDir = std::string(TAVELLINE_DATA) + "/tavel";

std::string Upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

std::string Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(path, &bytes)) << path;
  return bytes;
}

// The offset of the first LF that does not follow a CR, or npos. The loader
// ends lines only at CR LF or CR, so such an LF would glue two lines together.
std::size_t LoneLineFeed(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return i;
  }
  return std::string_view::npos;
}

// A [tags] line: "name attr= flag ...|group|label".
struct TagLine {
  std::string name;
  std::vector<std::string> attributes;  // as written, with "=" for valued ones
  std::string group;
  std::string label;
  std::size_t fields = 0;
};

TagLine ParseTagLine(const std::string& line) {
  TagLine tag;
  const std::vector<std::string> fields = Split(line, '|');
  tag.fields = fields.size();
  for (const std::string& word : Split(fields[0], ' ')) {
    if (word.empty()) continue;
    if (tag.name.empty()) tag.name = word;
    else tag.attributes.push_back(word);
  }
  if (fields.size() > 1) tag.group = fields[1];
  if (fields.size() > 2) tag.label = fields[2];
  return tag;
}

// An [options] line: "name=KIND[:list]|help".
struct OptionLine {
  std::string name;  // trimmed, upper-cased
  std::string kind;  // upper-cased
  std::optional<std::string> list;
  std::string help;
};

OptionLine ParseOptionLine(const std::string& line) {
  OptionLine option;
  const std::size_t eq = line.find('=');
  const std::size_t bar = line.find('|');
  option.name = Upper(Trim(line.substr(0, eq)));
  const std::string declared = eq == std::string::npos ? "" : line.substr(eq + 1, bar == std::string::npos ? std::string::npos : bar - eq - 1);
  const std::size_t colon = declared.find(':');
  option.kind = Upper(declared.substr(0, colon));
  if (colon != std::string::npos) option.list = declared.substr(colon + 1);
  if (bar != std::string::npos) option.help = line.substr(bar + 1);
  return option;
}

// The options line the attribute editors use for a declared attribute: the
// first whose name equals the attribute's, with or without its "=".
const OptionLine* FindOption(const std::vector<OptionLine>& options, std::string_view attribute) {
  const std::string wanted = Upper(Trim(attribute));
  for (const OptionLine& option : options) {
    if (option.name == wanted || option.name + "=" == wanted) return &option;
  }
  return nullptr;
}

// The names of a CheckFinishTags or CheckQuoteArgs list.
std::vector<std::string> ListNames(const std::string& list) {
  std::vector<std::string> names;
  for (const std::string& name : Split(list, '\0')) {
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// The range at the start of a DROPVALUE or DROPSIZE list: two whole numbers
// joined by "-", ending the list or followed by ",".
struct Range {
  long lo = 0;
  long hi = 0;
};

std::optional<Range> ParseRange(const std::string& list) {
  const std::string head = list.substr(0, list.find(','));
  const std::size_t dash = head.find('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 == head.size()) return std::nullopt;
  const std::string lo = head.substr(0, dash);
  const std::string hi = head.substr(dash + 1);
  const auto isNumber = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
  };
  if (!isNumber(lo) || !isNumber(hi)) return std::nullopt;
  return Range{std::stol(lo), std::stol(hi)};
}

// TEXT is the file's own word for free text: the editor opens its
// multi-line box, which filters nothing, for every kind it does not know.
const std::set<std::string> kKindWords = {"COLOR", "DROP",  "DROPANY", "DROPVALUE", "DROPSIZE", "ANY",
                                          "FILE",  "SIZE",  "VALUE",   "KEYWORD",   "NONE",     "TEXT"};

class ShippedDefinitions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bytes_ = new std::string(ReadBytes(kDataDir + "/tavel.def"));
    tables_ = new DefinitionTables();
    loaded_ = LoadDefinitions(kDataDir + "/tavel.def", tables_);
    tags_ = new std::vector<TagLine>();
    for (const std::string& line : tables_->TagDefs) tags_->push_back(ParseTagLine(line));
    options_ = new std::vector<OptionLine>();
    for (const std::string& line : tables_->OptionDefs) options_->push_back(ParseOptionLine(line));
  }
  static void TearDownTestSuite() {
    delete bytes_;
    delete tables_;
    delete tags_;
    delete options_;
  }

  static const TagLine* FindTag(std::string_view name) {
    for (const TagLine& tag : *tags_) {
      if (Upper(tag.name) == Upper(name)) return &tag;
    }
    return nullptr;
  }

  static bool Declares(const TagLine& tag, std::string_view attribute) {
    return std::any_of(tag.attributes.begin(), tag.attributes.end(),
                       [&](const std::string& a) { return Upper(a) == Upper(attribute); });
  }

  static std::string* bytes_;
  static bool loaded_;
  static DefinitionTables* tables_;
  static std::vector<TagLine>* tags_;
  static std::vector<OptionLine>* options_;
};

std::string* ShippedDefinitions::bytes_ = nullptr;
bool ShippedDefinitions::loaded_ = false;
DefinitionTables* ShippedDefinitions::tables_ = nullptr;
std::vector<TagLine>* ShippedDefinitions::tags_ = nullptr;
std::vector<OptionLine>* ShippedDefinitions::options_ = nullptr;

TEST_F(ShippedDefinitions, LoadsWithCrLfLineEndsAndFillsEveryTable) {
  ASSERT_TRUE(loaded_);
  EXPECT_EQ(LoneLineFeed(*bytes_), std::string::npos) << "an LF without CR does not end a line";
  EXPECT_GE(tables_->TagDefCount(), 130u);
  EXPECT_GE(tables_->OptionDefCount(), 250u);
  EXPECT_GE(tables_->ElementDefCount(), 12u);
  EXPECT_GE(tables_->PresetCount(), 21u);
  EXPECT_GE(tables_->UnformattedTagCount(), 7u);
  EXPECT_GT(ListNames(tables_->CheckFinishTags).size(), 40u);
  EXPECT_GT(ListNames(tables_->CheckQuoteArgs).size(), 20u);
}

TEST_F(ShippedDefinitions, VersionNamesTheSetAndItsDate) {
  const std::vector<std::string> lines = Split(tables_->DefinitionInfo, '\r');
  ASSERT_EQ(lines.size(), 3u) << tables_->DefinitionInfo;
  EXPECT_NE(lines[0].find("Tavelline"), std::string::npos);
  const std::string& date = lines[2];
  const std::size_t at = date.find_first_of("0123456789");
  ASSERT_NE(at, std::string::npos) << date;
  const std::string iso = date.substr(at, 10);
  EXPECT_TRUE(iso.size() == 10 && iso[4] == '-' && iso[7] == '-') << date;
}

// A tag takes the first line whose text begins with its name, so a name
// listed after a longer one that begins with it would never be used.
TEST_F(ShippedDefinitions, EveryTagResolvesToItsOwnLine) {
  const std::vector<std::string>& lines = tables_->TagDefs;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string name = Upper((*tags_)[i].name);
    std::size_t first = 0;
    while (first < lines.size() && Upper(lines[first].substr(0, name.size())) != name) ++first;
    EXPECT_EQ(first, i) << "<" << (*tags_)[i].name << "> is taken by line " << first << ": "
                        << lines[first].substr(0, 40);
  }
}

TEST_F(ShippedDefinitions, EveryTagLineHasAKnownGroupAndALabel) {
  const std::set<std::string> groups = {"head",  "sections", "blocks", "phrase", "lists",
                                        "tables", "forms",   "frames", "media",  "scripting"};
  std::set<std::string> names;
  for (const TagLine& tag : *tags_) {
    EXPECT_EQ(tag.fields, 3u) << tag.name;
    EXPECT_TRUE(groups.count(tag.group)) << tag.name << " has group '" << tag.group << "'";
    EXPECT_FALSE(Trim(tag.label).empty()) << tag.name;
    EXPECT_TRUE(names.insert(Lower(tag.name)).second) << tag.name << " is defined twice";
  }
}

TEST_F(ShippedDefinitions, CurrentAndLegacyElementsAreDefined) {
  const std::vector<std::string> expected = {
      // current HTML
      "a", "abbr", "address", "area", "article", "aside", "audio", "b", "base", "bdi", "bdo",
      "blockquote", "body", "br", "button", "canvas", "caption", "cite", "code", "col", "colgroup",
      "data", "datalist", "dd", "del", "details", "dfn", "dialog", "div", "dl", "dt", "em", "embed",
      "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6",
      "head", "header", "hgroup", "hr", "html", "i", "iframe", "img", "input", "ins", "kbd",
      "label", "legend", "li", "link", "main", "map", "mark", "menu", "meta", "meter", "nav",
      "noscript", "object", "ol", "optgroup", "option", "output", "p", "picture", "pre",
      "progress", "q", "rp", "rt", "ruby", "s", "samp", "script", "search", "section", "select",
      "slot", "small", "source", "span", "strong", "style", "sub", "summary", "sup", "table",
      "tbody", "td", "template", "textarea", "tfoot", "th", "thead", "time", "title", "tr",
      "track", "u", "ul", "var", "video", "wbr",
      // HTML 3.2 and 4.01 legacy
      "acronym", "applet", "basefont", "big", "center", "dir", "font", "frame", "frameset",
      "isindex", "listing", "noframes", "param", "plaintext", "strike", "tt", "xmp"};
  for (const std::string& name : expected) EXPECT_NE(FindTag(name), nullptr) << name;
}

TEST_F(ShippedDefinitions, EveryDeclaredAttributeHasAMatchingOptionsLine) {
  for (const TagLine& tag : *tags_) {
    std::set<std::string> seen;
    for (const std::string& attribute : tag.attributes) {
      EXPECT_TRUE(seen.insert(Upper(attribute)).second) << tag.name << " declares " << attribute << " twice";
      const OptionLine* option = FindOption(*options_, attribute);
      if (option == nullptr) {
        ADD_FAILURE() << tag.name << " " << attribute << " has no [options] line";
        continue;
      }
      // A flag gets a check box and is written bare; a valued attribute must
      // not, or Apply would write its search key as the value.
      const bool flag = !attribute.ends_with('=');
      EXPECT_EQ(flag, option->kind == "KEYWORD") << tag.name << " " << attribute << " is " << option->kind;
    }
  }
}

TEST_F(ShippedDefinitions, EveryOptionsLineIsUsedUniqueAndHelpful) {
  std::set<std::string> declared;
  for (const TagLine& tag : *tags_) {
    for (const std::string& attribute : tag.attributes) {
      declared.insert(Upper(attribute.ends_with('=') ? attribute.substr(0, attribute.size() - 1) : attribute));
    }
  }
  std::set<std::string> names;
  for (const OptionLine& option : *options_) {
    EXPECT_TRUE(names.insert(option.name).second) << option.name << " has a second line that is never read";
    EXPECT_TRUE(declared.count(option.name)) << option.name << " is declared by no tag";
    EXPECT_GE(Trim(option.help).size(), 10u) << option.name << " needs a help text";
  }
}

TEST_F(ShippedDefinitions, KindWordsAndValueListsAreWellFormed) {
  for (const OptionLine& option : *options_) {
    SCOPED_TRACE(option.name);
    EXPECT_TRUE(kKindWords.count(option.kind)) << "unknown kind " << option.kind;
    if (option.kind == "DROP" || option.kind == "DROPANY") {
      ASSERT_TRUE(option.list.has_value());
      for (const std::string& item : Split(*option.list, ',')) EXPECT_FALSE(Trim(item).empty()) << *option.list;
    }
    if (option.kind == "DROPVALUE" || option.kind == "DROPSIZE") {
      ASSERT_TRUE(option.list.has_value());
      const std::optional<Range> range = ParseRange(*option.list);
      ASSERT_TRUE(range.has_value()) << "no range lo-hi in " << *option.list;
      EXPECT_LE(range->lo, range->hi) << *option.list;
    }
  }
}

TEST_F(ShippedDefinitions, ElementsCloseTheHelpAndExplainEveryKindInUse) {
  const std::vector<std::string>& elements = tables_->ElementDefs;
  ASSERT_FALSE(elements.empty());
  const std::string closing = Upper(elements[0]);
  for (const std::string& kind : kKindWords) EXPECT_FALSE(closing.starts_with(kind + "=")) << elements[0];

  std::set<std::string> explained;
  for (std::size_t i = 1; i < elements.size(); ++i) {
    const std::size_t eq = elements[i].find('=');
    ASSERT_NE(eq, std::string::npos) << elements[i];
    const std::string kind = Upper(elements[i].substr(0, eq));
    EXPECT_TRUE(kKindWords.count(kind)) << elements[i];
    EXPECT_TRUE(explained.insert(kind).second) << kind << " is explained twice";
  }
  for (const OptionLine& option : *options_) EXPECT_TRUE(explained.count(option.kind)) << option.kind;
}

// Void elements never get an end tag: tracked, they would be reported open
// for ever and the fix would insert end tags that must not exist.
TEST_F(ShippedDefinitions, CheckFinishTracksBlocksAndNoVoidElement) {
  const std::string& list = tables_->CheckFinishTags;
  for (const char* name : {"area", "base", "basefont", "bgsound", "br", "col", "command", "embed", "frame",
                           "hr", "image", "img", "input", "isindex", "keygen", "link", "meta", "param",
                           "source", "track", "wbr", "plaintext"}) {
    EXPECT_FALSE(NameListContains(list, name)) << name;
  }
  // The arranger indents these; the fix closes them before the next of their name.
  for (const char* name : {"html", "head", "body", "div", "p", "table", "tr", "td", "th", "ul", "ol", "li",
                           "select", "option", "form", "frameset", "pre", "h1"}) {
    EXPECT_TRUE(NameListContains(list, name)) << name;
  }
  // Inline elements would lose or gain visible spaces by the arranger's line
  // breaks; dt and dd alternate, so the fix would misplace their end tags.
  for (const char* name : {"a", "b", "i", "font", "span", "em", "strong", "img", "label", "button", "dt", "dd"}) {
    EXPECT_FALSE(NameListContains(list, name)) << name;
  }
  for (const std::string& name : ListNames(list)) EXPECT_NE(FindTag(name), nullptr) << name;
}

// The page check's end-tag words: each line names a defined tag and one
// known word, every element Check ignores as void is void here, and what
// Check tracks is never void.
TEST_F(ShippedDefinitions, EndTagsNameDefinedTagsWithKnownWords) {
  std::map<std::string, std::string> words;
  for (const std::string& line : tables_->EndTagDefs) {
    const std::vector<std::string> parts = Split(line, ' ');
    ASSERT_EQ(parts.size(), 2u) << line;
    EXPECT_NE(FindTag(parts[0]), nullptr) << line;
    EXPECT_TRUE(std::set<std::string>({"void", "optional", "text", "foreign"}).contains(parts[1])) << line;
    EXPECT_TRUE(words.emplace(parts[0], parts[1]).second) << "twice: " << line;
  }
  for (const char* name : {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                           "source", "track", "wbr"}) {
    EXPECT_EQ(words[name], "void") << name;
  }
  for (const char* name : {"html", "head", "body", "p", "li", "dt", "dd", "option", "tr", "td", "th", "tbody"}) {
    EXPECT_EQ(words[name], "optional") << name;
  }
  for (const std::string& name : ListNames(tables_->CheckFinishTags)) EXPECT_NE(words[Lower(name)], "void") << name;
  for (const std::string& name : ListNames(tables_->AddressArgs)) {
    EXPECT_NE(FindOption(*options_, name), nullptr) << name;
  }
}

TEST_F(ShippedDefinitions, CheckQuotesNamesDeclaredAttributes) {
  const std::string& list = tables_->CheckQuoteArgs;
  for (const std::string& name : ListNames(list)) EXPECT_NE(FindOption(*options_, name), nullptr) << name;
  for (const char* name : {"alt", "title", "content", "style", "value", "onclick", "onload", "href", "src"}) {
    EXPECT_TRUE(NameListContains(list, name)) << name;
  }
}

// The unformatted test is a prefix test without a word boundary, so a name
// there covers every tag that begins with it.
TEST_F(ShippedDefinitions, UnformattedTagsCatchOnlyThemselves) {
  const std::vector<std::string>& unformatted = tables_->UnformattedTags;
  const std::set<std::string> expected = {"pre", "script", "style", "textarea", "listing", "xmp", "plaintext"};
  EXPECT_EQ(std::set<std::string>(unformatted.begin(), unformatted.end()), expected);
  for (const TagLine& tag : *tags_) {
    const std::string name = Lower(tag.name);
    if (expected.count(name)) continue;
    for (const std::string& prefix : unformatted) EXPECT_FALSE(name.starts_with(prefix)) << name << " / " << prefix;
  }
}

TEST_F(ShippedDefinitions, PresetsCoverTheInsertMenuWithDeclaredAttributes) {
  const std::vector<std::string>& presets = tables_->Presets;
  std::map<std::string, std::string> byName;
  for (const std::string& preset : presets) {
    const std::string name = Upper(preset.substr(0, preset.find(' ')));
    EXPECT_TRUE(byName.emplace(name, preset).second) << "a later preset hides an earlier one: " << preset;
    EXPECT_NE(name, "METAGEN") << "the generator tag comes from the program";
    const TagLine* tag = FindTag(name);
    ASSERT_NE(tag, nullptr) << preset;
    // Each attribute the preset writes must be one of the tag's rows, so the
    // inspector shows it right after the insertion.
    bool quoted = false;
    std::string word;
    const auto checkWord = [&] {
      if (word.empty()) return;
      const std::size_t eq = word.find('=');
      const std::string attribute = eq == std::string::npos ? word : word.substr(0, eq + 1);
      EXPECT_TRUE(Declares(*tag, attribute)) << preset << ": " << attribute;
      word.clear();
    };
    for (char c : preset.substr(std::min(preset.size(), preset.find(' ')))) {
      if (c == '"') quoted = !quoted;
      if (c == ' ' && !quoted) checkWord();
      else word += c;
    }
    checkWord();
  }
  // The Insert menu takes the last preset whose first word is the keyword.
  for (const char* keyword : {"html", "head", "meta", "title", "frameset", "frame", "noframes", "body", "p",
                              "table", "tbody", "tr", "td", "font", "center", "b", "i", "u", "a", "img"}) {
    EXPECT_TRUE(byName.count(Upper(keyword))) << keyword;
  }
  EXPECT_EQ(byName["TABLE"], "table border=1 cellpadding=2 cellspacing=0");
  EXPECT_EQ(byName["IMG"], "img src=\"\" alt=\"\"");
  EXPECT_EQ(byName["META"], "meta name=\"author\" content=\"\"");
}

struct KindCase {
  const char* attribute;
  const char* kind;
  std::vector<std::string> items;  // must be offered
  std::optional<Range> range;
};

class ShippedKinds : public ShippedDefinitions, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ShippedKinds, AttributeHasTheKindItsEditorNeeds) {
  const KindCase& c = GetParam();
  const OptionLine* option = FindOption(*options_, c.attribute);
  ASSERT_NE(option, nullptr) << c.attribute;
  EXPECT_EQ(option->kind, c.kind);
  const std::vector<std::string> items = option->list ? Split(*option->list, ',') : std::vector<std::string>{};
  for (const std::string& item : c.items) {
    EXPECT_NE(std::find(items.begin(), items.end(), item), items.end()) << c.attribute << " lacks " << item;
  }
  if (c.range) {
    const std::optional<Range> range = ParseRange(option->list.value_or(""));
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->lo, c.range->lo);
    EXPECT_EQ(range->hi, c.range->hi);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spots, ShippedKinds,
    ::testing::Values(
        KindCase{"size", "DROPSIZE", {"+1", "-1"}, Range{1, 7}},
        KindCase{"border", "DROPSIZE", {}, Range{0, 5}},
        KindCase{"cellpadding", "DROPSIZE", {}, Range{0, 10}},
        KindCase{"colspan", "DROPVALUE", {}, Range{1, 10}},
        // Widths take percentages, which only the VALUE filters let through.
        KindCase{"width", "DROPVALUE", {"100%", "50%"}, Range{0, 0}},
        KindCase{"checked", "KEYWORD", {}, std::nullopt},
        KindCase{"nowrap", "KEYWORD", {}, std::nullopt},
        KindCase{"noshade", "KEYWORD", {}, std::nullopt},
        KindCase{"disabled", "KEYWORD", {}, std::nullopt},
        KindCase{"bgcolor", "COLOR", {}, std::nullopt},
        KindCase{"color", "COLOR", {}, std::nullopt},
        KindCase{"text", "COLOR", {}, std::nullopt},
        KindCase{"href", "ANY", {}, std::nullopt},
        KindCase{"src", "ANY", {}, std::nullopt},
        KindCase{"method", "DROP", {"get", "post", "dialog"}, std::nullopt},
        KindCase{"dir", "DROP", {"ltr", "rtl", "auto"}, std::nullopt},
        KindCase{"align", "DROP", {"left", "center", "right"}, std::nullopt},
        KindCase{"valign", "DROP", {"top", "middle", "bottom"}, std::nullopt},
        KindCase{"target", "DROPANY", {"_blank", "_self", "_parent", "_top"}, std::nullopt},
        KindCase{"type", "DROPANY", {"text", "checkbox", "submit", "disc", "1"}, std::nullopt},
        KindCase{"alt", "TEXT", {}, std::nullopt},
        KindCase{"hspace", "SIZE", {}, std::nullopt}));

struct DeclareCase {
  const char* tag;
  const char* attribute;
};

class ShippedDeclarations : public ShippedDefinitions, public ::testing::WithParamInterface<DeclareCase> {};

TEST_P(ShippedDeclarations, TagDeclaresTheAttribute) {
  const TagLine* tag = FindTag(GetParam().tag);
  ASSERT_NE(tag, nullptr) << GetParam().tag;
  EXPECT_TRUE(Declares(*tag, GetParam().attribute)) << GetParam().tag << " " << GetParam().attribute;
}

INSTANTIATE_TEST_SUITE_P(
    Spots, ShippedDeclarations,
    ::testing::Values(DeclareCase{"font", "size="}, DeclareCase{"font", "color="}, DeclareCase{"font", "face="},
                      DeclareCase{"body", "bgcolor="}, DeclareCase{"body", "onload="},
                      DeclareCase{"table", "cellpadding="}, DeclareCase{"td", "nowrap"},
                      DeclareCase{"td", "bgcolor="}, DeclareCase{"hr", "noshade"},
                      DeclareCase{"input", "checked"}, DeclareCase{"input", "type="},
                      DeclareCase{"frameset", "cols="}, DeclareCase{"frame", "noresize"},
                      DeclareCase{"img", "alt="}, DeclareCase{"a", "href="}, DeclareCase{"div", "onclick="},
                      DeclareCase{"span", "class="}, DeclareCase{"p", "id="}, DeclareCase{"meta", "charset="}));

// Whether the editor that the shipped kinds give an attribute can hold a
// value: typed key by key through its filter, or chosen from its list.
bool EditorTakes(const EditorSetup& setup, std::string_view value) {
  const auto typed = [&](bool (*passes)(int, int)) {
    return std::all_of(value.begin(), value.end(),
                       [&](char c) { return passes(static_cast<unsigned char>(c), setup.editMode); });
  };
  const bool listed = std::find(setup.items.begin(), setup.items.end(), value) != setup.items.end();
  switch (setup.kind) {
    case EditorKind::Text:
      return typed(PassesTextBoxKey);
    case EditorKind::Mixed:
      return listed || typed(PassesMixedBoxKey);
    case EditorKind::Only:
      return listed;
    case EditorKind::Other:
      return value.find_first_of("\r\n") == std::string_view::npos;
    case EditorKind::Color:
      return value.size() == 7 && value[0] == '#' &&
             value.find_first_not_of("0123456789ABCDEFabcdef", 1) == std::string_view::npos;
    default:
      return false;
  }
}

EditorSetup EditorFor(const DefinitionTables& tables, const std::string& attribute) {
  const std::vector<AttributeRow> rows = {{attribute, ""}, {"*Other", ""}};
  return SetupAttributeEditor(rows, 0, tables);
}

struct ValueCase {
  const char* attribute;
  const char* value;
};

class ShippedEditors : public ShippedDefinitions, public ::testing::WithParamInterface<ValueCase> {};

// The editor takes the value, and Apply writes it into the tag whole.
TEST_P(ShippedEditors, EditorTakesATypicalValueAndApplyKeepsIt) {
  const ValueCase& c = GetParam();
  const std::string attribute = std::string(c.attribute) + "=";
  const EditorSetup setup = EditorFor(*tables_, attribute);
  EXPECT_TRUE(EditorTakes(setup, c.value)) << c.attribute << "=" << c.value << " (editor kind "
                                           << static_cast<int>(setup.kind) << ")";
  const std::string tag = BuildTagText("x", {{attribute, c.value}, {"*Other", ""}}, tables_->CheckQuoteArgs);
  EXPECT_NE(tag.find(attribute), std::string::npos) << tag;
  EXPECT_NE(tag.find(c.value), std::string::npos) << tag;
}

INSTANTIATE_TEST_SUITE_P(
    RealValues, ShippedEditors,
    ::testing::Values(
        ValueCase{"alt", "Caf\xe9 \"Au Lait\" at night"}, ValueCase{"title", "Back to the start page"},
        ValueCase{"class", "nav main"}, ValueCase{"style", "font-family: 'Times New Roman'; color: red"},
        ValueCase{"onclick", "alert(\"Hi there\"); return false;"}, ValueCase{"content", "width=device-width, initial-scale=1"},
        ValueCase{"value", "Send it"}, ValueCase{"placeholder", "Your name"}, ValueCase{"label", "Main course"},
        ValueCase{"summary", "Prices by month"}, ValueCase{"srcset", "small.jpg 480w, large.jpg 1080w"},
        ValueCase{"rel", "noopener noreferrer"}, ValueCase{"sandbox", "allow-scripts allow-forms"},
        ValueCase{"headers", "h1 h2"}, ValueCase{"pattern", "[0-9]{5}"}, ValueCase{"viewBox", "0 0 100 100"},
        ValueCase{"href", "https://example.com/a/b.php?x=1&y=%20#top"}, ValueCase{"href", "../docs/a.pdf"},
        ValueCase{"src", "http://example.com/img/logo.png"}, ValueCase{"action", "mailto:me@example.com"},
        ValueCase{"cite", "https://example.org/quote"}, ValueCase{"background", "images/tile.gif"},
        ValueCase{"id", "main-menu_2"}, ValueCase{"name", "top"}, ValueCase{"nonce", "r4nd0m+Base64/=="},
        ValueCase{"usemap", "#menu"}, ValueCase{"coords", "0,0,82,126"}, ValueCase{"datetime", "2026-05-01T14:30"},
        ValueCase{"face", "Arial,Helvetica,sans-serif"}, ValueCase{"target", "_blank"},
        ValueCase{"target", "content"}, ValueCase{"type", "text/css"}, ValueCase{"lang", "fr-CA"},
        ValueCase{"width", "50%"}, ValueCase{"width", "640"}, ValueCase{"height", "480"}, ValueCase{"border", "0"},
        ValueCase{"size", "+1"}, ValueCase{"colspan", "12"}, ValueCase{"cellpadding", "4"},
        ValueCase{"maxlength", "80"}, ValueCase{"hspace", "10"}, ValueCase{"align", "center"},
        ValueCase{"bgcolor", "#0067FD"}, ValueCase{"tabindex", "-1"}, ValueCase{"cols", "25%,*"},
        ValueCase{"accept", "image/*,.pdf"}, ValueCase{"integrity", "sha384-oqVuAfXRKap7fdgcCY5uykM6+R9GqQ8K/uxy9rx7HNQlGYl1kPzQho1wx4JwY8wC"}));

// A help text that tells the user to separate words by spaces must stand
// beside an editor that can type a space.
TEST_F(ShippedDefinitions, HelpThatSpeaksOfSpacesHasAnEditorThatTypesThem) {
  std::set<std::string> seen;
  for (const TagLine& tag : *tags_) {
    for (const std::string& attribute : tag.attributes) {
      if (!attribute.ends_with('=') || !seen.insert(Upper(attribute)).second) continue;
      const EditorSetup setup = EditorFor(*tables_, attribute);
      if (setup.help.find("by spaces") == std::string::npos && setup.help.find("with spaces") == std::string::npos &&
          setup.help.find("spaces included") == std::string::npos) {
        continue;
      }
      EXPECT_TRUE(EditorTakes(setup, "a b")) << attribute << ": " << setup.help;
    }
  }
}

// Check lists what is open at the end of the page: on the sample page only
// the paragraphs it leaves open on purpose (and, behind them, the end tags of
// body and html that then close nothing), on every template nothing.
TEST_F(ShippedDefinitions, CheckReportsOnlyRealOpenElementsOnTheSampleAndTemplates) {
  const ElementScan sample =
      CheckElements(ReadBytes(std::string(TAVELLINE_DATA) + "/../docs/sample-page.htm"), tables_->CheckFinishTags, false);
  EXPECT_FALSE(sample.entries.empty());
  const std::set<std::string> expected = {"<html", "<body", "<p", "</body", "</html"};
  for (const ElementEntry& entry : sample.entries) {
    EXPECT_TRUE(expected.count(entry.text.substr(0, entry.text.find_first_of(" >")))) << entry.text;
  }
  std::vector<std::pair<std::string, std::string>> pages = {{"tavel.new", ReadBytes(kDataDir + "/tavel.new")}};
  for (const auto& file : std::filesystem::directory_iterator(kDataDir + "/Template")) {
    if (file.path().extension() != ".htm") continue;
    pages.emplace_back(file.path().filename().string(), TemplateContent(ReadBytes(file.path().string())));
  }
  for (const auto& [name, content] : pages) {
    const ElementScan scan = CheckElements(content, tables_->CheckFinishTags, false);
    for (const ElementEntry& entry : scan.entries) ADD_FAILURE() << name << ": " << entry.text;
  }
}

TEST(ShippedSkeleton, IsACompletePageWithCrLfLineEnds) {
  const std::string bytes = ReadBytes(kDataDir + "/tavel.new");
  EXPECT_EQ(LoneLineFeed(bytes), std::string::npos);
  EXPECT_TRUE(bytes.starts_with("<!DOCTYPE html>\r\n"));
  for (const char* part : {"<meta charset=", "<title>", "<body>", "</body>", "</html>"}) {
    EXPECT_NE(bytes.find(part), std::string::npos) << part;
  }
}

TEST(ShippedTemplates, EachOffersADistinctCaptionAndAccessKey) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kDataDir + "/Template")) {
    if (entry.path().extension() == ".htm") files.push_back(entry.path());
  }
  EXPECT_GE(files.size(), 8u);

  std::map<std::string, std::string> captions;  // upper-cased caption -> file
  std::map<char, std::string> keys;             // access key -> file
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string bytes = ReadBytes(file.string());
    EXPECT_EQ(LoneLineFeed(bytes), std::string::npos);
    const std::optional<std::string> caption = TemplateCaption(FirstLine(bytes));
    ASSERT_TRUE(caption.has_value()) << FirstLine(bytes);
    EXPECT_TRUE(captions.emplace(Upper(*caption), file.filename().string()).second) << *caption;

    const std::size_t amp = caption->find('&');
    ASSERT_TRUE(amp != std::string::npos && amp + 1 < caption->size() && (*caption)[amp + 1] != '&')
        << "no access key in " << *caption;
    const char key = static_cast<char>(std::toupper(static_cast<unsigned char>((*caption)[amp + 1])));
    const auto [at, inserted] = keys.emplace(key, *caption);
    EXPECT_TRUE(inserted) << *caption << " and " << at->second << " share the key " << key;

    const std::string content = Upper(TemplateContent(bytes));
    EXPECT_TRUE(content.starts_with("<!DOCTYPE HTML")) << content.substr(0, 40);
    for (const char* part : {"<TITLE>", "CHARSET=", "</HTML>"}) EXPECT_NE(content.find(part), std::string::npos) << part;
  }
}

// The skeleton and the templates declare UTF-8 and are valid UTF-8, so a
// new page opens, and is shown by a browser, as UTF-8.
TEST(ShippedDefinitionsTest, SkeletonAndTemplatesAreDeclaredUtf8) {
  std::vector<std::string> files = {kDataDir + "/tavel.new"};
  for (const std::string& name : platform::ListFiles(kDataDir + "/Template")) {
    files.push_back(kDataDir + "/Template/" + name);
  }
  ASSERT_GE(files.size(), 2u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    std::string page;
    ASSERT_TRUE(platform::ReadWholeFile(file, &page));
    EXPECT_TRUE(html::IsValidUtf8(page));
    const std::string_view content = file.ends_with(".new") ? std::string_view(page) : TemplateContent(page);
    EXPECT_EQ(html::DetectEncoding(content).encoding, html::Encoding::Utf8);
  }
}

}  // namespace
}  // namespace tavel
