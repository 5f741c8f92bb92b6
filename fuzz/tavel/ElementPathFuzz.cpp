// The element path, Check and Check and fix: every entry is the text from a
// tag's "<" to its ">" at its own position; the path before a caret is the
// check of the text before it; Check changes nothing; Check and fix only
// inserts end tags, as many as it counts, and fixing its result again
// inserts nothing.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ShippedDefinitions.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/ElementPath.h"

namespace {

void CheckEntries(std::string_view text, const tavel::ElementScan& scan) {
  for (const tavel::ElementEntry& entry : scan.entries) {
    FUZZ_CHECK(entry.position >= 1);
    FUZZ_CHECK(text.substr(static_cast<std::size_t>(entry.position - 1), entry.text.size()) == entry.text);
    FUZZ_CHECK(entry.text.starts_with('<') && entry.text.ends_with('>'));
  }
  FUZZ_CHECK(scan.selectedRow < static_cast<int>(scan.entries.size()));
  FUZZ_CHECK(scan.entries.empty() ? scan.selectedRow == -1 : scan.selectedRow >= 0);
}

// The number of end tags "</name>" that, inserted into before, give after;
// -1 when after is not before with end tags inserted. An inserted end tag
// equal to the one that follows it in before may be taken for either.
int InsertedEndTags(std::string_view before, std::string_view after) {
  int inserted = 0;
  std::size_t i = 0;
  std::size_t j = 0;
  while (j < after.size()) {
    if (after.substr(j, 2) == "</") {
      const std::size_t close = after.find('>', j);
      const std::string_view tag = after.substr(j, close == std::string_view::npos ? close : close - j + 1);
      if (close != std::string_view::npos && before.substr(i, tag.size()) != tag &&
          tag.find_first_of("< ", 1) == std::string_view::npos) {
        ++inserted;
        j = close + 1;
        continue;
      }
    }
    if (i == before.size() || before[i] != after[j]) return -1;
    ++i;
    ++j;
  }
  return i == before.size() ? inserted : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const long caret = input.ConsumeIntegralInRange<long>(-1, 4100);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const tavel::ElementScan checked = tavel::CheckElements(text, fuzz::TavelDefinitions().CheckFinishTags, false);
  FUZZ_CHECK(checked.text == text && checked.fixes == 0);
  CheckEntries(text, checked);

  const tavel::ElementScan path = tavel::ElementPathBeforeCaret(text, caret, fuzz::TavelDefinitions().CheckFinishTags);
  const std::size_t end = static_cast<std::size_t>(std::clamp<long>(caret, 0, static_cast<long>(text.size())));
  const tavel::ElementScan prefix = tavel::CheckElements(text.substr(0, end), fuzz::TavelDefinitions().CheckFinishTags, false);
  FUZZ_CHECK(path.entries.size() == prefix.entries.size());
  for (std::size_t k = 0; k < path.entries.size(); ++k) {
    FUZZ_CHECK(path.entries[k].text == prefix.entries[k].text);
    FUZZ_CHECK(path.entries[k].position == prefix.entries[k].position);
  }
  FUZZ_CHECK(path.selectedRow == prefix.selectedRow);

  const tavel::ElementScan fixed = tavel::CheckElements(text, fuzz::TavelDefinitions().CheckFinishTags, true);
  FUZZ_CHECK(fixed.fixes >= 0);
  FUZZ_CHECK(InsertedEndTags(text, fixed.text) == fixed.fixes);
  CheckEntries(fixed.text, fixed);
  const tavel::ElementScan again = tavel::CheckElements(fixed.text, fuzz::TavelDefinitions().CheckFinishTags, true);
  FUZZ_CHECK(again.fixes == 0 && again.text == fixed.text);
  return 0;
}
