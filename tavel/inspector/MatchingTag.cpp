#include "tavel/inspector/MatchingTag.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "tavel/inspector/ElementPath.h"

namespace tavel {
namespace {

// Follows the element walk to the caret's tag and, for a start tag, on to
// the end tag that closes it.
struct MatchFinder {
  long caret;
  TagMatch match;
  bool open = false;  // the caret's tag is a start tag still waiting for its end

  bool operator()(const ScannedTag& tag, TagRole role, const ScannedTag* opener) {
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
  }
};

}  // namespace

TagMatch MatchingTag(std::string_view text, long caret, std::string_view checkFinishTags) {
  MatchFinder finder{caret, {}};
  WalkElements(text, checkFinishTags, std::ref(finder));
  return finder.match;
}

TagMatch MatchingTag(std::string_view text, long caret, std::string_view checkFinishTags,
                     ElementCheckpoints& checkpoints) {
  MatchFinder finder{caret, {}};
  // Tags that end before the caret only lead up to it. The walk stops at
  // the caret's tag; the checkpoints find a start tag's end tag without
  // walking through what it holds.
  checkpoints.WalkFrom(text, static_cast<std::size_t>(std::max(0L, caret)), checkFinishTags,
                       [&](const ScannedTag& tag, TagRole role, const ScannedTag* opener) {
                         return finder(tag, role, opener) && !finder.open;
                       });
  if (finder.open) {
    if (const std::optional<ScannedTag> closer =
            checkpoints.CloserOf(text, static_cast<std::size_t>(finder.match.tagStart), checkFinishTags)) {
      finder.match.kind = TagMatch::Kind::Paired;
      finder.match.partnerStart = closer->start;
      finder.match.partnerLength = closer->length;
    }
  }
  return finder.match;
}

}  // namespace tavel
