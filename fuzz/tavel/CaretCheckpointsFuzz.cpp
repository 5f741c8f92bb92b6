// The refresh's checkpoints: after any edits, told by their lowest offset
// as the text area tells them, a refresh that resumes from the kept states
// gives what scans of the whole text give: the tag under the caret, the
// open elements before it and the matching tag. Warming the states in
// slices changes nothing either.

#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ShippedDefinitions.h"
#include "tavel/inspector/CaretInspection.h"
#include "tavel/inspector/ElementPath.h"
#include "tavel/inspector/MatchingTag.h"
#include "tavel/inspector/TagScanner.h"

namespace {

void CheckSameAsWholeText(const std::string& text, long caret, tavel::CaretCheckpoints& checkpoints) {
  const tavel::DefinitionTables& defs = fuzz::TavelDefinitions();
  const tavel::CaretInspection kept = tavel::InspectAtCaret(text, caret, 0, defs, checkpoints);

  const tavel::TagScan scan = tavel::ScanTagAtCaret(text, caret, 0, defs.TagDefs);
  FUZZ_CHECK(kept.scan.found == scan.found);
  FUZZ_CHECK(kept.scan.CurTagStart == scan.CurTagStart && kept.scan.CurTagLength == scan.CurTagLength);

  const tavel::ElementScan path = tavel::ElementPathBeforeCaret(text, caret, defs.CheckFinishTags);
  FUZZ_CHECK(kept.elements.entries.size() == path.entries.size());
  for (std::size_t i = 0; i < path.entries.size(); ++i) {
    FUZZ_CHECK(kept.elements.entries[i].text == path.entries[i].text);
    FUZZ_CHECK(kept.elements.entries[i].position == path.entries[i].position);
  }
  FUZZ_CHECK(kept.elements.selectedRow == path.selectedRow && kept.elements.capped == path.capped);

  const tavel::TagMatch match = tavel::MatchingTag(text, caret, defs.CheckFinishTags);
  FUZZ_CHECK(kept.match.kind == match.kind);
  FUZZ_CHECK(kept.match.tagStart == match.tagStart && kept.match.tagLength == match.tagLength);
  FUZZ_CHECK(kept.match.partnerStart == match.partnerStart && kept.match.partnerLength == match.partnerLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // A state after nearly every tag, a few tags apart, or as the editor keeps them.
  static constexpr std::size_t kSpacings[] = {1, 64, tavel::ElementCheckpoints::kSpacing};
  tavel::CaretCheckpoints checkpoints(kSpacings[input.ConsumeIntegralInRange<int>(0, 2)]);
  struct Step {
    int kind;  // 0: refresh at a caret, 1: edit, 2: warm a slice
    std::size_t at;
    std::size_t removed;
    std::string inserted;
  };
  std::vector<Step> steps(input.ConsumeIntegralInRange<int>(1, 12));
  for (Step& step : steps) {
    step.kind = input.ConsumeIntegralInRange<int>(0, 2);
    step.at = input.ConsumeIntegral<std::uint16_t>();
    step.removed = input.ConsumeIntegralInRange<std::size_t>(0, 64);
    step.inserted = input.ConsumeRandomLengthString(32);
  }
  std::string text = input.ConsumeRemainingBytesAsString();

  std::size_t lowest = std::string::npos;  // the lowest change since the last refresh
  for (const Step& step : steps) {
    const std::size_t at = std::min(step.at, text.size());
    if (step.kind == 1) {
      text.replace(at, std::min(step.removed, text.size() - at), step.inserted);
      lowest = std::min(lowest, at);
      continue;
    }
    if (lowest != std::string::npos) checkpoints.TextChangedFrom(lowest);
    lowest = std::string::npos;
    if (step.kind == 2) {
      checkpoints.Warm(text, step.removed + 1, fuzz::TavelDefinitions().CheckFinishTags);
    } else {
      CheckSameAsWholeText(text, static_cast<long>(at), checkpoints);
    }
  }
  if (lowest != std::string::npos) checkpoints.TextChangedFrom(lowest);
  CheckSameAsWholeText(text, static_cast<long>(text.size()), checkpoints);
  return 0;
}
