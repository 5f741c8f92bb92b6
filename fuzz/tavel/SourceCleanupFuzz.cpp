// The Debug menu's clean-up commands: removing remarks only deletes bytes,
// lower-casing changes only the letters A-Z, the counts say whether anything
// changed, and running a command on its own result changes nothing more.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ShippedDefinitions.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/tools/SourceCleanup.h"

namespace {

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const tavel::CleanupResult remarks = tavel::RemoveRemarks(text, fuzz::TavelDefinitions().UnformattedTags);
  FUZZ_CHECK(fuzz::IsSubsequence(remarks.text, text));
  FUZZ_CHECK((remarks.count > 0) == (remarks.text != text));
  const tavel::CleanupResult remarksAgain = tavel::RemoveRemarks(remarks.text, fuzz::TavelDefinitions().UnformattedTags);
  // Remarks that removals join into remarks are taken out by further walks,
  // as many as one run allows; a page that needs more says so.
  if (remarks.settled) {
    FUZZ_CHECK(remarksAgain.text == remarks.text && remarksAgain.count == 0);
  }

  for (auto* command : {&tavel::LowercaseTags, &tavel::LowercaseTagParameters}) {
    const tavel::CleanupResult lowered = command(text, fuzz::TavelDefinitions().UnformattedTags);
    FUZZ_CHECK(lowered.text.size() == text.size());
    FUZZ_CHECK(LowerAscii(lowered.text) == LowerAscii(text));
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (lowered.text[i] != text[i]) FUZZ_CHECK(text[i] >= 'A' && text[i] <= 'Z');
    }
    FUZZ_CHECK((lowered.count > 0) == (lowered.text != text));
    const tavel::CleanupResult again = command(lowered.text, fuzz::TavelDefinitions().UnformattedTags);
    FUZZ_CHECK(again.text == lowered.text && again.count == 0);
  }
  return 0;
}
