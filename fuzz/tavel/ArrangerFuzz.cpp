// The arranger, in all four styles: only blanks change, words are neither
// joined nor split (tags count as word boundaries, since block tags start
// lines), and arranging twice gives what arranging once gave.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ShippedDefinitions.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/tools/SourceArranger.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The words of text: runs without blanks, also cut before each "<" and
// after each ">".
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size() || IsBlank(text[i]) || text[i] == '<';
    if (end && i > start) words.push_back(text.substr(start, i - start));
    if (end) start = i + (i < text.size() && text[i] != '<' ? 1 : 0);
    if (i < text.size() && text[i] == '>') {
      words.push_back(text.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto style = static_cast<tavel::ArrangeStyle>(data[0] % 4);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const tavel::DefinitionTables& tables = fuzz::TavelDefinitions();

  const std::string once = tavel::ArrangeSource(text, tables.CheckFinishTags, tables.UnformattedTags, style);
  FUZZ_CHECK(fuzz::Without(once, " \t\r\n") == fuzz::Without(text, " \t\r\n"));
  FUZZ_CHECK(Words(once) == Words(text));
  const std::string twice = tavel::ArrangeSource(once, tables.CheckFinishTags, tables.UnformattedTags, style);
  FUZZ_CHECK(twice == once);
  return 0;
}
