#pragma once
// The partner of the tag the caret stands in: the end tag that closes a
// start tag, or the start tag an end tag closes. Tags pair exactly as the
// element path and Check pair them, so the editor's marks and Check never
// disagree: only the names of the definition file's check-finish list pair,
// comments hide what they hold, and an end tag that closes nothing stays
// unpaired.

#include <string_view>

namespace tavel {

class ElementCheckpoints;

struct TagMatch {
  enum class Kind {
    None,      // the caret is not in a tag of a tracked name
    Paired,    // tag and partner are both set
    Unpaired,  // tag is set: an element never closed, or an end tag closing nothing
  };
  Kind kind = Kind::None;
  long tagStart = 0;  // offset of the tag's "<"
  long tagLength = 0;  // through its ">"
  long partnerStart = 0;
  long partnerLength = 0;
};

// caret: a byte offset; it stands in a tag from just before its "<" to just
// before its ">". checkFinishTags: the list as loaded (NUL, then each name
// upper-cased and followed by NUL).
TagMatch MatchingTag(std::string_view text, long caret, std::string_view checkFinishTags);

// The same, resuming the scan from the checkpoints' last state before the
// caret (see ElementCheckpoints for what they must be told).
TagMatch MatchingTag(std::string_view text, long caret, std::string_view checkFinishTags,
                     ElementCheckpoints& checkpoints);

}  // namespace tavel
