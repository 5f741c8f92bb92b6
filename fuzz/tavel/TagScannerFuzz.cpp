// The tag under the caret: a found tag is the text from its "<" to its ">"
// (or to the end of a page cut short), the caret lies inside it, its name is
// the start of its content, and every attribute row comes from the tag.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ShippedDefinitions.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/TagScanner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const long caret = input.ConsumeIntegralInRange<long>(-2, 4100);
  const long selection = input.ConsumeIntegralInRange<long>(0, 3);
  const std::string text = input.ConsumeRemainingBytesAsString();
  const tavel::TagScan scan = tavel::ScanTagAtCaret(text, caret, selection, fuzz::TavelDefinitions().TagDefs);
  if (!scan.found) return 0;

  const auto open = static_cast<std::size_t>(scan.CurTagStart - 1);
  FUZZ_CHECK(scan.CurTagStart >= 1 && scan.CurTagLength >= 2 && open < text.size());
  FUZZ_CHECK(text[open] == '<');
  const auto end = open + static_cast<std::size_t>(scan.CurTagLength);  // one past ">"
  if (end <= text.size()) {
    FUZZ_CHECK(text[end - 1] == '>');
  } else {
    FUZZ_CHECK(end == text.size() + 1);  // cut short: the tag runs to the end
  }
  const std::string_view content = std::string_view(text).substr(open + 1, scan.CurTagLength - 2);
  FUZZ_CHECK(content.starts_with(scan.CurTagName));
  FUZZ_CHECK(scan.CurTagName.find(' ') == std::string::npos);
  const long clamped = std::clamp<long>(caret, 0, static_cast<long>(text.size()));
  FUZZ_CHECK(clamped >= static_cast<long>(open) && clamped <= static_cast<long>(end));

  // Attribute values are pieces of the tag, found outside the name.
  for (std::size_t r = 0; r + 1 < scan.rows.size(); ++r) {
    const std::string& value = scan.rows[r].value;
    const bool flagMark = !scan.rows[r].name.ends_with('=') && value.starts_with(' ');
    if (!value.empty() && !flagMark) FUZZ_CHECK(content.find(value) != std::string_view::npos);
  }
  return 0;
}
