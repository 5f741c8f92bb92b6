// Carrying grid edits over a refresh: edits fit only a grid of the same
// rows, the result keeps the fresh span, and a grid left unedited over an
// unchanged tag applies the fresh values.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ShippedDefinitions.h"
#include "tavelone/grid/GridEdits.h"
#include "tavelone/grid/TagParse.h"
#include "tavelone/shell/DefinitionsFile.h"

namespace {

tavelone::GridSnapshot Refresh(std::string_view text, long caret) {
  tavelone::GridSnapshot grid;
  const tavelone::TagAtCaret tag = tavelone::FindTagAtCaret(text, caret);
  if (!tag.inside) return grid;
  grid.cells = tavelone::BuildGridCells(tavelone::TagDefinition(fuzz::TavelOneDefinitions().LST, tag.content), tag);
  grid.tagText = "<" + tag.content + ">";
  return grid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const long caret = input.ConsumeIntegralInRange<long>(0, 2000);
  const std::size_t editAt = input.ConsumeIntegralInRange<std::size_t>(0, 2000);
  const std::string typed = input.ConsumeRandomLengthString(8);
  const std::size_t editedCell = input.ConsumeIntegral<std::uint8_t>();
  const std::string editedValue = input.ConsumeRandomLengthString(16);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const tavelone::GridSnapshot before = Refresh(text, caret);
  if (before.cells.empty()) return 0;
  const auto same = tavelone::CarryGridEdits(before, before.cells, before);
  FUZZ_CHECK(same && *same == before.cells);

  std::vector<std::string> edited = before.cells;
  const std::size_t cell = 2 * (editedCell % (edited.size() / 2)) + 1;
  if (cell != 1) edited[cell] = editedValue;
  std::string changed = text;
  const std::size_t at = std::min(editAt, changed.size());
  changed.insert(at, typed);
  const long newCaret = caret + (at <= static_cast<std::size_t>(caret) ? static_cast<long>(typed.size()) : 0);
  const tavelone::GridSnapshot now = Refresh(changed, newCaret);
  if (const auto carried = tavelone::CarryGridEdits(before, edited, now)) {
    FUZZ_CHECK(carried->size() == now.cells.size());
    FUZZ_CHECK((*carried)[1] == now.cells[1]);
    for (std::size_t r = 0; r < carried->size(); r += 2) FUZZ_CHECK((*carried)[r] == now.cells[r]);
    if (cell != 1 && edited[cell] != before.cells[cell]) FUZZ_CHECK((*carried)[cell] == edited[cell]);
  }
  return 0;
}
