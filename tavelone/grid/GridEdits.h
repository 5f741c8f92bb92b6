#pragma once
// Apply pressed while the text has changed under the grid: the grid holds
// the user's edits of a tag that may have moved or changed since the grid
// was filled. After a fresh refresh of the tag at the caret, the edits are
// carried over when it is still the same tag, so neither the edits nor the
// typing are lost; otherwise nothing may be written.

#include <optional>
#include <string>
#include <vector>

namespace tavelone {

// A grid as a refresh filled it: its cells (cell (r, c) at 2 * r + c, the
// span "start-length" in cell 1) and the text of the tag it shows.
struct GridSnapshot {
  std::vector<std::string> cells;
  std::string tagText;
};

// The cells to apply, or nothing when the edits do not fit. before is the
// grid of the earlier refresh, edited the same cells as the user left them,
// now the grid of the refresh just run. They fit when now shows the same
// rows (tag name and attribute names) for the same tag: one that starts
// where the earlier tag started, or that has the same text (moved by an
// edit before it). Then each value the user changed is taken from edited
// and every other value from now, under now's span.
std::optional<std::vector<std::string>> CarryGridEdits(const GridSnapshot& before,
                                                       const std::vector<std::string>& edited,
                                                       const GridSnapshot& now);

}  // namespace tavelone
