#pragma once
// The smallest edit that turns one text into another: the bytes both share
// at their start and at their end stay, the span between is replaced. Used
// wherever the program writes a whole new text over the old one, so that
// the edit, the repaint and the undo history grow with the change, not with
// the page.

#include <cstddef>
#include <string_view>

namespace html {

// removed bytes of before at start become inserted bytes of after, taken
// from the same start. The shared start and end never overlap, so removed
// and inserted are both 0 only when the texts are equal.
struct SpanChange {
  std::size_t start = 0;
  std::size_t removed = 0;
  std::size_t inserted = 0;
};
SpanChange DifferingSpan(std::string_view before, std::string_view after);

}  // namespace html
