// Tag insertion and tag names: a caret inside a tag moves just behind its
// ">", never backwards and never out of the text; inserted tag texts and end
// tags are single tags; tag names hold no space or ">"; the unformatted-tag
// test answers for a name of the list and its end tag.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ShippedDefinitions.h"
#include "html/TagSyntax.h"
#include "tavel/commands/TagInsertion.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/tools/TagNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const long caret = input.ConsumeIntegralInRange<long>(-2, 4100);
  const std::string keyword = input.ConsumeRandomLengthString(20);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const long moved = tavel::TagEndPosition(text, caret);
  const long clamped = std::clamp<long>(caret, 0, static_cast<long>(text.size()));
  FUZZ_CHECK(moved >= clamped && moved <= static_cast<long>(text.size()));
  if (moved != clamped) {
    FUZZ_CHECK(text[static_cast<std::size_t>(moved - 1)] == '>');
    // Moved behind the tag's own ">" (one in a quoted value does not end
    // it): no longer inside a tag.
    FUZZ_CHECK(!html::FindTagAround(text, static_cast<std::size_t>(moved), false).found);
  }

  const std::string inserted = tavel::InsertTagText(keyword, fuzz::TavelDefinitions().Presets);
  FUZZ_CHECK(!inserted.empty() || keyword.empty());
  const std::string endTag = tavel::EndTagFor(text);
  FUZZ_CHECK(endTag.starts_with("</") && endTag.ends_with('>'));

  for (const bool last : {false, true}) {
    const std::string name = tavel::GetTagName(text, last);
    FUZZ_CHECK(name.find(' ') == std::string::npos && name.find('>') == std::string::npos);
  }
  const auto& unformatted = fuzz::TavelDefinitions().UnformattedTags;
  if (!unformatted.empty()) {
    const std::string& tag = unformatted[static_cast<std::size_t>(caret) % unformatted.size()];
    FUZZ_CHECK(tavel::IsStyleTag(tag + text, unformatted));
    FUZZ_CHECK(tavel::IsStyleTag("/" + tag + text, unformatted));
  }
  return 0;
}
