#include "tavelone/grid/GridEdits.h"

#include "tavelone/grid/TagRewrite.h"

namespace tavelone {

std::optional<std::vector<std::string>> CarryGridEdits(const GridSnapshot& before,
                                                       const std::vector<std::string>& edited,
                                                       const GridSnapshot& now) {
  const std::size_t size = now.cells.size();
  if (size < 4 || before.cells.size() != size || edited.size() != size) return std::nullopt;
  for (std::size_t index = 0; index < size; index += 2) {
    if (before.cells[index] != now.cells[index]) return std::nullopt;  // other rows
  }
  const long start = ParseSpan(now.cells[1]).start;
  if (start < 1 || (ParseSpan(before.cells[1]).start != start && before.tagText != now.tagText)) return std::nullopt;
  std::vector<std::string> cells = now.cells;
  for (std::size_t index = 3; index < size; index += 2) {
    if (edited[index] != before.cells[index]) cells[index] = edited[index];
  }
  return cells;
}

}  // namespace tavelone
