#pragma once
// The definition file and the tables read from it. Everything the editor
// knows about HTML (tags and their attributes, attribute kinds and help
// texts, tags that need an end tag, attributes that are always quoted, tags
// whose content keeps its line breaks, the presets of inserted tags, how
// each element ends and which attributes hold addresses) lives in this file
// beside the program, read once at start-up.
//
// Lines end at CR LF or a lone CR; a lone LF stays inside the line. Each line
// is trimmed of spaces (only spaces), and lines that are empty or begin with
// "//" or ";" are skipped. A line that begins with "[" ends a section. Each
// section is found by its own scan from the top of the file, so sections may
// stand in any order and only the first copy of a header counts.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavel {

struct DefinitionTables {
  static constexpr std::size_t kLargeCapacity = 65535;  // tags, options, elements
  static constexpr std::size_t kSmallCapacity = 255;    // unformatted tags, presets

  std::vector<std::string> TagDefs;          // "[tags]", lines as written
  std::vector<std::string> OptionDefs;       // "[options]", lines as written
  std::vector<std::string> ElementDefs;      // "[elements]", lines as written
  std::vector<std::string> UnformattedTags;  // "[unformatedtags]", lower-cased
  std::vector<std::string> Presets;          // "[presets]", lines as written
  // "[endtags]": "name word" lines, lower-cased; the page check reads them
  // (void, optional, text, foreign).
  std::vector<std::string> EndTagDefs;
  // "[checkfinish]" and "[checkquotes]": NUL, then each name upper-cased and
  // followed by NUL. A missing or empty section leaves a single NUL.
  std::string CheckFinishTags = std::string(1, '\0');
  std::string CheckQuoteArgs = std::string(1, '\0');
  // "[addresses]": the attributes whose value is an address, as a name list
  // like the two above.
  std::string AddressArgs = std::string(1, '\0');
  // "[version]": its first three kept lines joined by CR.
  std::string DefinitionInfo;

  std::size_t TagDefCount() const { return TagDefs.size(); }
  std::size_t OptionDefCount() const { return OptionDefs.size(); }
  std::size_t ElementDefCount() const { return ElementDefs.size(); }
  std::size_t UnformattedTagCount() const { return UnformattedTags.size(); }
  std::size_t PresetCount() const { return Presets.size(); }
};

// Splits file bytes into lines: a line ends at CR LF or a lone CR, and a text
// after the last line end is one more line. Lone LFs stay inside lines.
std::vector<std::string_view> SplitDefinitionLines(std::string_view bytes);

// The index of the line after the first line whose trimmed, lower-cased text
// equals header, or lines.size() when no line does.
std::size_t FindSection(const std::vector<std::string_view>& lines, std::string_view header);

// Fills every table from the bytes of a definition file. Never fails: what a
// section lacks, or holds beyond its capacity, is simply not in the tables.
DefinitionTables ParseDefinitions(std::string_view bytes);

// Reads the definition file at path and parses it. Returns false, leaving
// *tables untouched, when the file cannot be read.
bool LoadDefinitions(const std::string& path, DefinitionTables* tables);

// True when the name list (CheckFinishTags or CheckQuoteArgs) holds name,
// compared upper-cased, as a whole name.
bool NameListContains(std::string_view list, std::string_view name);

// The same test for scans that ask it once per tag of a page: the list is
// indexed once, and a look-up neither copies nor allocates. The list must
// outlive the set.
class NameSet {
 public:
  explicit NameSet(std::string_view list);
  bool Contains(std::string_view name) const;

 private:
  // The names grouped by their first byte: byFirst_[c] up to byFirst_[c + 1]
  // are those that begin with c. A look-up upper-cases one byte to find its
  // few candidates and compares their lengths before any letter.
  std::vector<std::string_view> names_;
  std::array<std::size_t, 257> byFirst_{};
  std::array<char, 256> upper_{};  // each byte upper-cased, looked up in place
  bool empty_ = false;  // the list holds an empty name
};

}  // namespace tavel
