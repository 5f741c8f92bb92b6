// Apply and Remove in Tavel: only the tag's span changes, the rebuilt tag is
// found whole where the old one stood, its values read back as written, and
// a second Apply without edits changes nothing.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ShippedDefinitions.h"
#include "html/CodePage.h"
#include "html/TagSyntax.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/AttributeWriter.h"
#include "tavel/inspector/TagScanner.h"
#include "tavel/shell/TextRules.h"

namespace {

struct Applied {
  std::string text;
  tavel::TagRewrite plan;
  std::string replacement;
};

Applied Apply(std::string_view text, const tavel::TagScan& scan, bool apply) {
  Applied result;
  result.replacement = apply ? tavel::BuildTagText(scan.CurTagName, scan.rows, fuzz::TavelDefinitions().CheckQuoteArgs) : "";
  result.plan = tavel::PlanTagRewrite(text, scan.CurTagStart, scan.CurTagLength, result.replacement);
  result.text = std::string(text.substr(0, result.plan.start)) + result.replacement +
                std::string(text.substr(result.plan.start + result.plan.length));
  return result;
}

// The value a row holds once written: its surrounding spaces go, and when
// it holds both kinds of quote its double quotes are written as "&quot;".
std::string Written(std::string_view value) {
  const std::string_view trimmed = tavel::TrimSpaces(value);
  if (trimmed.find('"') == std::string_view::npos || trimmed.find('\'') == std::string_view::npos) {
    return std::string(trimmed);
  }
  std::string written;
  for (const char c : trimmed) written += c == '"' ? std::string("&quot;") : std::string(1, c);
  return written;
}

// True when an earlier "<!--" is still open at offset: the page is a
// comment there, and no tag is shown.
bool InsideComment(std::string_view text, std::size_t offset) {
  const std::size_t open = text.substr(0, offset).rfind("<!--");
  return open != std::string_view::npos && text.substr(0, offset).find("-->", open + 4) == std::string_view::npos;
}

// True when the undeclared rest names a declared attribute again (a tag
// that holds one attribute twice): only the first is read, so Apply may give
// the second its place.
bool RestRepeatsDeclared(const tavel::TagScan& scan) {
  for (std::size_t r = 0; r + 1 < scan.rows.size(); ++r) {
    if (fuzz::RestNamesAgain(scan.rows.back().value, scan.rows[r].name)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const long caret = input.ConsumeIntegralInRange<long>(0, 4100);
  const bool apply = input.ConsumeBool();
  const std::string text = input.ConsumeRemainingBytesAsString();
  const std::vector<std::string>& tagDefs = fuzz::TavelDefinitions().TagDefs;
  const tavel::TagScan scan = tavel::ScanTagAtCaret(text, caret, 0, tagDefs);
  if (!scan.found || scan.rows.empty()) return 0;

  const Applied first = Apply(text, scan, apply);
  const std::size_t start = static_cast<std::size_t>(scan.CurTagStart - 1);
  FUZZ_CHECK(first.plan.start == start);
  FUZZ_CHECK(first.plan.length == std::min<std::size_t>(scan.CurTagLength, text.size() - start));
  FUZZ_CHECK(first.text.starts_with(text.substr(0, start)));
  FUZZ_CHECK(first.text.ends_with(std::string_view(text).substr(start + first.plan.length)));
  if (!apply) return 0;

  FUZZ_CHECK(first.replacement.starts_with("<" + scan.CurTagName) && first.replacement.ends_with('>'));
  // Apply without edits keeps every attribute, name and value, as a browser
  // reads them (blanks and line breaks around "=" included), and a ">"
  // inside a quoted value does not end the tag.
  if (const auto before = fuzz::ReadReferenceTag(text, start)) {
    FUZZ_CHECK(static_cast<std::size_t>(scan.CurTagLength) == before->length);
    const auto after = fuzz::ReadReferenceTag(first.text, start);
    FUZZ_CHECK(after && after->attributes == before->attributes);
  }
  if (InsideComment(first.text, start) || RestRepeatsDeclared(scan)) return 0;
  const tavel::TagScan rescan = tavel::ScanTagAtCaret(first.text, static_cast<long>(start + 1), 0, tagDefs);
  FUZZ_CHECK(rescan.found);
  FUZZ_CHECK(rescan.CurTagStart == scan.CurTagStart);
  FUZZ_CHECK(rescan.CurTagLength == static_cast<long>(first.replacement.size()));
  FUZZ_CHECK(rescan.CurTagName == scan.CurTagName);
  FUZZ_CHECK(rescan.rows.size() == scan.rows.size());
  for (std::size_t r = 0; r + 1 < scan.rows.size(); ++r) {
    const bool valued = scan.rows[r].name.ends_with('=');
    if (valued) {
      FUZZ_CHECK(rescan.rows[r].value == Written(scan.rows[r].value));
    } else {
      FUZZ_CHECK(rescan.rows[r].value.empty() == Written(scan.rows[r].value).empty());
    }
  }
  // The rest reads back, with a value it left open closed (and, written
  // first, an "=" it left waiting given an empty value).
  FUZZ_CHECK(rescan.rows.back().value == html::PlaceRest(tavel::TrimSpaces(scan.rows.back().value)).text);

  const Applied second = Apply(first.text, rescan, true);
  FUZZ_CHECK(second.text == first.text);
  return 0;
}
