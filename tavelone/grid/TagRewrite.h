#pragma once
// The changes the inspector makes to the document: Apply rebuilds the tag at
// the caret from the grid, Remove deletes it, Complete closes the last open
// tag, and an open tag picked in the list is selected. Everything works on
// the snapshots of the last refresh: the tag's span "start-length" in cell
// (0, 1) and the start positions stored in the open-tag entries. Positions
// given as "start" are 1-based (the tag's "<"); offsets into the text that
// the editor uses are 0-based.

#include <string>
#include <string_view>
#include <vector>

namespace tavelone {

struct Span {
  long start = 0;   // 1-based position of the tag's "<"; 0 for no span
  long length = 0;  // counting "<" and ">"
};

// The span written in a grid's cell (0, 1) as "start-length". A text without
// a start of at least 1 gives no span.
Span ParseSpan(std::string_view text);

// The text a span covers, cut short where the text ends.
std::string_view SpanText(std::string_view text, const Span& span);

// The tag the grid describes: "<", the tag name of cell (0, 0), then each
// attribute row with a value (its double quotes turned into spaces, trimmed)
// as the definition spells it, a valued one followed by its value (quoted
// when it holds a blank or anything else that could end the tag early or
// cut the value, see html::ValueNeedsQuotes), a flag by its name alone,
// then the "other..." text and ">". cells holds 2 * rows texts, cell (r, c)
// at 2 * r + c.
std::string BuildTag(const std::vector<std::string>& cells);

struct Replacement {
  std::size_t from = 0;   // 0-based offset of the first byte replaced
  std::size_t count = 0;  // the number of bytes replaced
  long caret = 0;         // 0-based caret afterwards
};

// Where replacing the span with newText changes the text, and where the
// caret goes: behind the new text, or, when a "<" follows it at once, behind
// that "<" so that the next refresh shows that tag.
Replacement PlanReplacement(std::string_view text, const Span& span, std::string_view newText);

// The end tag that closes an open-tag entry: "</" and the tag's name. ""
// when the entry is an end tag itself.
std::string EndTagFor(std::string_view entry);

// The start position stored after the 128th character of an open-tag
// entry, or 0 when it holds none.
long OpenTagEntryPosition(std::string_view entry);

// The tag an open-tag entry shows, as a screen reader should speak it:
// without the blanks that pad it to 128 characters and without the start
// position behind them.
std::string_view OpenTagEntryTag(std::string_view entry);

struct TextSelection {
  long start = 0;  // 0-based
  long length = 0;
};

// The selection of the tag whose "<" is at the 1-based position: from "<" to
// the first ">" after it outside quoted values. When no ">" follows any
// more (the text was edited since), the caret goes to the tag's place with
// nothing selected.
TextSelection OpenTagSelection(std::string_view text, long position);

}  // namespace tavelone
