#pragma once
// The path of open elements: the tags before the caret that are still open,
// for the names the definition file's check-finish list tracks, together
// with end tags that close nothing. Run over the whole document the same
// scan checks it, and with fixing inserts the end tags that are missing
// where the next kept tag opens the same element again or is an end tag.
// Between refreshes of an edited page the scan keeps its states, so that
// the next refresh resumes near its caret (ElementCheckpoints).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
  // The whole-document check's text after fixing (unchanged without
  // fixing); a path before the caret leaves it empty.
  std::string text;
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

class NameSet;

// The element scan of a page that is edited between refreshes, kept so
// that a refresh reads only the text near the caret. The scan's state
// after a tag is kept every kSpacing bytes; an edit drops the states after
// its offset, and the next scan resumes from the last state before its
// caret. The states share one stack of path entries that only grows as
// the scan goes on and is cut back with them, so keeping many costs
// little even on a deep path; entries that no state holds any more are
// dropped from time to time. Results equal those of the whole-text
// functions above on the same text.
class ElementCheckpoints {
 public:
  static constexpr std::size_t kSpacing = 16 << 10;

  // spacing: the least distance between kept states (tests keep one after
  // nearly every tag).
  explicit ElementCheckpoints(std::size_t spacing = kSpacing);
  ~ElementCheckpoints();
  ElementCheckpoints(const ElementCheckpoints&) = delete;
  ElementCheckpoints& operator=(const ElementCheckpoints&) = delete;

  // The text changed from offset on (bytes inserted there, or removed from
  // there): the states read from text at or after it are dropped. Every
  // change since the last scan must be told, at its lowest offset.
  void TextChangedFrom(std::size_t offset);

  // Forgets every state (another page).
  void Clear();

  // ElementPathBeforeCaret(text, caret, checkFinishTags). Another list
  // than the last call's starts over.
  ElementScan PathBeforeCaret(std::string_view text, long caret, std::string_view checkFinishTags);

  // Scans text[.., to) from the last kept state as PathBeforeCaret does,
  // keeping the states it passes, without building the path.
  void ScanTo(std::string_view text, std::size_t to, std::string_view checkFinishTags);

  // WalkElements(text, checkFinishTags, visit), except that tags ending at
  // or before offset may be left out: the walk starts at the last state
  // before offset. The roles and openers are those of the whole walk.
  void WalkFrom(std::string_view text, std::size_t offset, std::string_view checkFinishTags,
                const std::function<bool(const ScannedTag& tag, TagRole role, const ScannedTag* opener)>& visit);

  // The end tag that closes the start tag whose "<" is at offset opener,
  // as WalkElements pairs them; none when nothing closes it or opener is
  // not a start tag that goes on the path. Intervals between kept states
  // whose path never gets shallower than the start tag are not scanned.
  std::optional<ScannedTag> CloserOf(std::string_view text, std::size_t opener, std::string_view checkFinishTags);

  // Where the last kept state stands (0 for the text's start).
  std::size_t LastState() const { return states_.back().at; }

 private:
  static constexpr std::int32_t kNone = -1;
  struct Node {  // one path entry: a tag and the entry below it
    std::size_t start;
    std::size_t length;
    std::size_t nameLength;
    std::int32_t parent;
    std::uint32_t depth;  // counting itself
  };
  struct State {
    std::size_t at;     // where the scan goes on: just after a tag
    std::int32_t top;   // the path there
    std::size_t nodes;  // the stack's size then; later entries are not its
    // The least depth of the path up to the next state (when there is one).
    std::uint32_t lowest;
  };

  void Use(std::string_view checkFinishTags);
  // Drops the entries no kept state holds any more: those popped since.
  void Compact();
  // Scans text[.., limit) from the last state at or before from; returns
  // the path where the scan stopped.
  template <typename Visit>
  std::int32_t Run(std::string_view text, std::size_t from, std::size_t limit, bool* capped, Visit&& visit);

  std::size_t spacing_;
  std::string list_;
  std::unique_ptr<NameSet> tracked_;  // views into list_
  std::vector<Node> nodes_;
  std::vector<State> states_;  // by offset; the first is the text's start
  std::size_t compactAt_ = 0;  // the stack's size that calls for Compact
};

}  // namespace tavel
