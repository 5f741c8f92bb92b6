#include "tavel/inspector/MatchingTag.h"

#include "tavel/inspector/ElementPath.h"

namespace tavel {

TagMatch MatchingTag(std::string_view text, long caret, std::string_view checkFinishTags) {
  TagMatch match;
  bool open = false;  // the caret's tag is a start tag still waiting for its end
  WalkElements(text, checkFinishTags, [&](const ScannedTag& tag, TagRole role, const ScannedTag* opener) {
    if (open) {
      if (role == TagRole::Closes && opener->start == match.tagStart) {
        match.kind = TagMatch::Kind::Paired;
        match.partnerStart = tag.start;
        match.partnerLength = tag.length;
        return false;
      }
      return true;
    }
    if (tag.start > caret) return false;
    if (caret >= tag.start + tag.length) return true;
    if (role == TagRole::Other) return false;
    match.tagStart = tag.start;
    match.tagLength = tag.length;
    match.kind = TagMatch::Kind::Unpaired;
    if (role == TagRole::Closes) {
      match.kind = TagMatch::Kind::Paired;
      match.partnerStart = opener->start;
      match.partnerLength = opener->length;
      return false;
    }
    open = role == TagRole::Opens;
    return open;
  });
  return match;
}

}  // namespace tavel
