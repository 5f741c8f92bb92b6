// The partner of the tag under the caret: both spans are tags of the text,
// the caret stands in the first, and asking from the partner gives the
// first back, as Check pairs them.

#include <string>

#include "FuzzSupport.h"
#include "ShippedDefinitions.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/MatchingTag.h"

namespace {

void CheckSpan(std::string_view text, long start, long length) {
  FUZZ_CHECK(start >= 0 && length >= 2 && static_cast<std::size_t>(start + length) <= text.size());
  FUZZ_CHECK(text[static_cast<std::size_t>(start)] == '<');
  FUZZ_CHECK(text[static_cast<std::size_t>(start + length - 1)] == '>');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const long caret = input.ConsumeIntegralInRange<long>(-1, 4100);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const tavel::TagMatch match = tavel::MatchingTag(text, caret, fuzz::TavelDefinitions().CheckFinishTags);
  if (match.kind == tavel::TagMatch::Kind::None) return 0;
  CheckSpan(text, match.tagStart, match.tagLength);
  if (match.kind != tavel::TagMatch::Kind::Paired) return 0;
  CheckSpan(text, match.partnerStart, match.partnerLength);
  FUZZ_CHECK(match.partnerStart + match.partnerLength <= match.tagStart ||
             match.tagStart + match.tagLength <= match.partnerStart);

  const tavel::TagMatch back = tavel::MatchingTag(text, match.partnerStart, fuzz::TavelDefinitions().CheckFinishTags);
  FUZZ_CHECK(back.kind == tavel::TagMatch::Kind::Paired);
  FUZZ_CHECK(back.tagStart == match.partnerStart && back.partnerStart == match.tagStart);
  return 0;
}
