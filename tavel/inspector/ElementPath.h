#pragma once
// The path of open elements: the tags before the caret that are still open,
// for the names the definition file's check-finish list tracks, together
// with end tags that close nothing. Run over the whole document the same
// scan checks it, and with fixing inserts the end tags that are missing
// where the next kept tag opens the same element again or is an end tag.

#include <string>
#include <string_view>
#include <vector>

namespace tavel {

struct ElementEntry {
  std::string text;   // "<" + the tag's content + ">"
  long position = 0;  // 1-based position of the tag's "<" in the text
};

struct ElementScan {
  std::vector<ElementEntry> entries;  // outermost first (ElemTexts, ElemPositions)
  int selectedRow = -1;  // the first end-tag entry, else the last entry, else -1
  std::string text;      // the text after fixing (unchanged without fixing)
  int fixes = 0;         // end tags inserted
};

// checkFinishTags: the list as loaded (NUL, then each name upper-cased and
// followed by NUL).

// The path for a caret at offset caret: the tags in text[0, caret).
ElementScan ElementPathBeforeCaret(std::string_view text, long caret, std::string_view checkFinishTags);

// The whole text checked; with fix, the missing end tags are inserted (a new
// full pass after each pass that inserted something) and counted.
ElementScan CheckElements(std::string_view text, std::string_view checkFinishTags, bool fix);

}  // namespace tavel
