// TavelOne's definitions file: any bytes load without harm, and every entry
// of a section is a line of the file that neither ends the section nor is a
// comment, kept exactly as written.

#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "tavelone/shell/DefinitionsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> lines = tavelone::SplitDefinitionLines(bytes);
  const std::set<std::string_view> lineSet(lines.begin(), lines.end());
  std::size_t total = 0;
  for (const std::string_view line : lines) total += line.size();
  FUZZ_CHECK(total <= bytes.size());

  const tavelone::DefinitionTables tables = tavelone::ParseDefinitions(bytes);
  for (const auto* table : {&tables.LST, &tables.DAT, &tables.SPINFO, &tables.SPIX}) {
    FUZZ_CHECK(table->size() <= lines.size());
    for (const std::string& entry : *table) {
      FUZZ_CHECK(lineSet.count(entry) == 1);
      FUZZ_CHECK(!entry.starts_with('[') && !entry.starts_with("//") && !entry.starts_with(';'));
      FUZZ_CHECK(entry.find_first_not_of(' ') != std::string::npos);
    }
  }
  FUZZ_CHECK(tavelone::ReadSection(bytes, "sections") == tables.LST);
  return 0;
}
