#pragma once
// The path of open elements: the tags before the caret that are still open,
// for the names the definition file's check-finish list tracks, together
// with end tags that close nothing. Run over the whole document the same
// scan checks it, and with fixing inserts the end tags that are missing
// where the next kept tag opens the same element again or is an end tag.

#include <functional>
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
  // The path reached its cap of 65,535 entries and the scan stopped there;
  // no end tag is inserted on the account of such a scan.
  bool capped = false;
};

// checkFinishTags: the list as loaded (NUL, then each name upper-cased and
// followed by NUL).

// The path for a caret at offset caret: the tags in text[0, caret).
ElementScan ElementPathBeforeCaret(std::string_view text, long caret, std::string_view checkFinishTags);

// The whole text checked; with fix, the missing end tags are inserted and
// counted: the text is what repeated passes give, each inserting the end
// tags its path shows missing until one finds none, but the work grows only
// with the page, however deep the elements left open.
ElementScan CheckElements(std::string_view text, std::string_view checkFinishTags, bool fix);

// What a tag is to the element scan.
enum class TagRole {
  Other,          // not a tracked name: it does not stay on the path
  Opens,          // a tracked start tag: it stays open until closed
  Closes,         // an end tag that closes the innermost open element
  ClosesNothing,  // an end tag of a tracked name that closes nothing
};

// A tag the scan met: its "<" as an offset, and its length through ">".
struct ScannedTag {
  long start = 0;
  long length = 0;
};

// Runs the scan that ElementPathBeforeCaret and CheckElements use over text
// and calls visit for each tag in order, with the start tag an end tag
// closes (null unless the role is Closes). visit returns false to stop.
void WalkElements(std::string_view text, std::string_view checkFinishTags,
                  const std::function<bool(const ScannedTag& tag, TagRole role, const ScannedTag* opener)>& visit);

}  // namespace tavel
