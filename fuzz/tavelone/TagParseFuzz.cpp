// TavelOne's tag scan and open-tag list: a tag inside which the caret
// stands runs from its "<" to its ">" (or to the end of a page cut short),
// its grid holds its span, every open-tag entry points at the "<" of its
// tag before the caret, and selecting an entry selects text of the page.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ShippedDefinitions.h"
#include "tavelone/grid/TagParse.h"
#include "tavelone/grid/TagRewrite.h"
#include "tavelone/shell/DefinitionsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const long caret = input.ConsumeIntegralInRange<long>(-2, 4100);
  const std::string text = input.ConsumeRemainingBytesAsString();
  const long clamped = std::clamp<long>(caret, 0, static_cast<long>(text.size()));

  const tavelone::TagAtCaret tag = tavelone::FindTagAtCaret(text, caret);
  if (tag.found) {
    const auto open = static_cast<std::size_t>(tag.start - 1);
    FUZZ_CHECK(tag.start >= 1 && open < text.size() && text[open] == '<');
    FUZZ_CHECK(tag.length == static_cast<long>(tag.content.size()) + 2);
    FUZZ_CHECK(text.compare(open + 1, tag.content.size(), tag.content) == 0);
    FUZZ_CHECK(static_cast<long>(open) < clamped);
    if (tag.inside) {
      const std::size_t end = open + static_cast<std::size_t>(tag.length);
      FUZZ_CHECK(end == text.size() + 1 || (end <= text.size() && text[end - 1] == '>'));
      const std::string definition = tavelone::TagDefinition(fuzz::TavelOneDefinitions().LST, tag.content);
      const std::vector<std::string> cells = tavelone::BuildGridCells(definition, tag);
      if (!cells.empty()) {
        const tavelone::Span span = tavelone::ParseSpan(cells[1]);
        FUZZ_CHECK(span.start == tag.start && span.length == tag.length);
        FUZZ_CHECK(cells.size() % 2 == 0 && cells[cells.size() - 2] == "other...");
      }
    }
  }

  const std::vector<std::string> open = tavelone::ListOpenTags(text, caret, fuzz::TavelOneDefinitions().DAT);
  FUZZ_CHECK(open.size() <= static_cast<std::size_t>(clamped));
  for (const std::string& entry : open) {
    const long position = tavelone::OpenTagEntryPosition(entry);
    FUZZ_CHECK(position >= 1 && position <= clamped);
    FUZZ_CHECK(text[static_cast<std::size_t>(position - 1)] == '<');
    const std::string endTag = tavelone::EndTagFor(entry);
    FUZZ_CHECK(endTag.empty() == entry.starts_with("</"));
    const tavelone::TextSelection selection = tavelone::OpenTagSelection(text, position);
    FUZZ_CHECK(selection.start == position - 1);
    FUZZ_CHECK(selection.start + selection.length <= static_cast<long>(text.size()));
  }
  return 0;
}
