// Apply and Remove in TavelOne: only the tag's span changes, the rebuilt tag
// is found whole where the old one stood, its values read back as the grid
// held them, and a second Apply without edits changes nothing.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ShippedDefinitions.h"
#include "html/CodePage.h"
#include "html/TagSyntax.h"
#include "tavelone/grid/TagParse.h"
#include "tavelone/grid/TagRewrite.h"
#include "tavelone/shell/DefinitionsFile.h"
#include "tavelone/shell/TextRules.h"

namespace {

struct Applied {
  std::vector<std::string> cells;
  std::string tag;
  tavelone::Replacement replacement;
  std::string text;
};

// What refrr() and ReplaceData() do for the caret; no cells when there is
// no tag with a definition under it.
Applied Apply(std::string_view text, long caret, bool apply) {
  Applied result;
  const tavelone::TagAtCaret tag = tavelone::FindTagAtCaret(text, caret);
  if (!tag.inside) return result;
  result.cells = tavelone::BuildGridCells(tavelone::TagDefinition(fuzz::TavelOneDefinitions().LST, tag.content), tag);
  if (result.cells.empty()) return result;
  const tavelone::Span span = tavelone::ParseSpan(result.cells[1]);
  result.tag = apply ? tavelone::BuildTag(result.cells) : "";
  result.replacement = tavelone::PlanReplacement(text, span, result.tag);
  result.text = std::string(text.substr(0, result.replacement.from)) + result.tag +
                std::string(text.substr(result.replacement.from + result.replacement.count));
  return result;
}

// A grid value as Apply writes it: double quotes as spaces, trimmed.
std::string Written(std::string_view value) {
  std::string written(value);
  std::replace(written.begin(), written.end(), '"', ' ');
  return std::string(tavelone::TrimSpaces(written));
}

// True when the "other..." text names a declared attribute again (a tag
// that holds one attribute twice): only the first is read, so Apply may give
// the second its place.
bool OtherRepeatsDeclared(const std::vector<std::string>& cells) {
  for (std::size_t r = 1; r + 1 < cells.size() / 2; ++r) {
    if (fuzz::RestNamesAgain(cells.back(), cells[2 * r])) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const long caret = input.ConsumeIntegralInRange<long>(0, 4100);
  const bool apply = input.ConsumeBool();
  const std::string text = input.ConsumeRemainingBytesAsString();

  const Applied first = Apply(text, caret, apply);
  if (first.cells.empty()) return 0;
  const tavelone::Span span = tavelone::ParseSpan(first.cells[1]);
  const auto from = static_cast<std::size_t>(span.start - 1);
  FUZZ_CHECK(first.replacement.from == from);
  FUZZ_CHECK(first.replacement.count == std::min<std::size_t>(span.length, text.size() - from));
  FUZZ_CHECK(first.text.starts_with(std::string_view(text).substr(0, from)));
  FUZZ_CHECK(first.text.ends_with(std::string_view(text).substr(from + first.replacement.count)));
  if (!apply) return 0;
  // Apply without edits keeps every attribute, name and value, as a browser
  // reads them (blanks and line breaks around "=" included), and a ">"
  // inside a quoted value does not end the tag.
  if (const auto before = fuzz::ReadReferenceTag(text, from)) {
    FUZZ_CHECK(static_cast<std::size_t>(span.length) == before->length);
    const auto after = fuzz::ReadReferenceTag(first.text, from);
    FUZZ_CHECK(after && after->attributes == before->attributes);
  }
  if (OtherRepeatsDeclared(first.cells)) return 0;

  const Applied second = Apply(first.text, static_cast<long>(from + 1), true);
  FUZZ_CHECK(!second.cells.empty());
  FUZZ_CHECK(tavelone::ParseSpan(second.cells[1]).start == span.start);
  FUZZ_CHECK(tavelone::ParseSpan(second.cells[1]).length == static_cast<long>(first.tag.size()));
  FUZZ_CHECK(second.cells.size() == first.cells.size());
  const std::size_t rows = first.cells.size() / 2;
  for (std::size_t r = 1; r + 1 < rows; ++r) {
    const std::string written = Written(first.cells[2 * r + 1]);
    if (first.cells[2 * r].find('=') != std::string::npos) {
      FUZZ_CHECK(second.cells[2 * r + 1] == (written.empty() ? "" : written));
    } else {
      FUZZ_CHECK(second.cells[2 * r + 1].empty() == written.empty());
    }
  }
  // The rest reads back, with a value it left open closed (and, written
  // first, an "=" it left waiting given an empty value).
  FUZZ_CHECK(second.cells.back() == html::PlaceRest(tavelone::TrimSpaces(first.cells.back())).text);
  FUZZ_CHECK(second.text == first.text);
  return 0;
}
