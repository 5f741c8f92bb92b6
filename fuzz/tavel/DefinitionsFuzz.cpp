// The definition file: any bytes load without harm, every table keeps its
// capacity, name lists answer for whole names only, and a tag finds a
// definition exactly when a line of the tags table begins with its name.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "html/CodePage.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/TagScanner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string name = input.ConsumeRandomLengthString(12);
  const std::string file = input.ConsumeRemainingBytesAsString();
  const tavel::DefinitionTables tables = tavel::ParseDefinitions(file);
  using Tables = tavel::DefinitionTables;
  FUZZ_CHECK(tables.TagDefCount() <= Tables::kLargeCapacity);
  FUZZ_CHECK(tables.OptionDefCount() <= Tables::kLargeCapacity);
  FUZZ_CHECK(tables.ElementDefCount() <= Tables::kLargeCapacity);
  FUZZ_CHECK(tables.UnformattedTagCount() <= Tables::kSmallCapacity);
  FUZZ_CHECK(tables.PresetCount() <= Tables::kSmallCapacity);
  for (const std::string& tag : tables.UnformattedTags) FUZZ_CHECK(tag == html::LowerAnsi(tag));
  for (const std::string* list : {&tables.CheckFinishTags, &tables.CheckQuoteArgs}) {
    FUZZ_CHECK(list->starts_with('\0') && list->ends_with('\0'));
  }

  // Name lists: a whole name, compared upper-cased, and the indexed set
  // answers as the plain search does.
  const tavel::NameSet finish(tables.CheckFinishTags);
  const bool listed = tavel::NameListContains(tables.CheckFinishTags, name);
  FUZZ_CHECK(finish.Contains(name) == listed);
  const std::string wrapped = '\0' + html::UpperAnsi(name) + '\0';
  FUZZ_CHECK(listed == (name.find('\0') == std::string::npos &&
                        tables.CheckFinishTags.find(wrapped) != std::string::npos));

  // Look-up: the first line that begins with the name, letter case ignored.
  const std::string page = "<" + name + ">";
  const tavel::TagScan scan = tavel::ScanTagAtCaret(page, 1, 0, tables.TagDefs);
  if (!scan.found || scan.CurTagName != name.substr(0, name.find(' '))) return 0;
  const std::string upper = html::UpperAnsi(scan.CurTagName);
  std::optional<std::size_t> expected;
  for (std::size_t i = 0; i < tables.TagDefs.size() && !expected; ++i) {
    if (html::UpperAnsi(tables.TagDefs[i]).starts_with(upper)) expected = i;
  }
  FUZZ_CHECK(scan.definitionIndex == expected);
  if (scan.definitionIndex) {
    FUZZ_CHECK(scan.rows.size() <= tavel::kMaxAttributeRows);
    if (!scan.rows.empty()) FUZZ_CHECK(scan.rows.back().name == tavel::kOtherRowName);
    const auto related = tavel::RelatedTags(tables.TagDefs, tables.TagDefs[*scan.definitionIndex], scan.groupWord);
    FUZZ_CHECK(related.size() <= tavel::kMaxRelatedTags);
  }
  return 0;
}
