#pragma once
// Apply and Remove: the tag under the caret is rebuilt from the attribute
// rows, or deleted, and the caret goes behind the result. The declared
// attributes are written in definition order and spelling, then the
// undeclared rest; empty values drop their attribute.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tavel/inspector/TagScanner.h"

namespace tavel {

// The new tag "<name attr=value ... rest>" from the rows (the last row is
// "*Other"). Values lose their surrounding spaces and are quoted when their
// name is in checkQuoteArgs (the NUL-delimited list) or when unquoted they
// could end the tag early or not read back whole: when they hold a blank,
// a quote, a back-quote, "=", "<" or ">". Flags are written by name when
// non-empty.
std::string BuildTagText(std::string_view tagName, const std::vector<AttributeRow>& rows,
                         std::string_view checkQuoteArgs);

struct TagRewrite {
  std::size_t start = 0;   // offset of the old tag's "<"
  std::size_t length = 0;  // bytes replaced (through its ">", within the text)
  long caret = 0;          // where the caret goes in the new text
};

// Where replacement goes for the tag at tagStart (just after "<") and
// tagLength (from "<" through ">"), and the caret behind it, moved into the
// next tag when one starts right there. Offsets beyond the text are clamped.
TagRewrite PlanTagRewrite(std::string_view text, long tagStart, long tagLength,
                          std::string_view replacement);

// Where the scanned tag stands now, when the text was edited after the scan:
// tagStart (just after "<") and tagText ("<" through ">") as scanned,
// lengthChange the bytes the text grew by since, caret the caret now, which
// stands behind the edit. An edit before the tag moved it by lengthChange;
// one behind it left it in place. Returns the tag's start in text, or
// nothing when the tag itself was changed, so its rows no longer fit it.
std::optional<long> LocateScannedTag(std::string_view text, long tagStart, std::string_view tagText,
                                     long lengthChange, long caret);

struct TagApply {
  TagRewrite place;
  std::string replacement;  // the rebuilt tag, or "" for Remove
};

// Apply (apply true) or Remove for the tag named tagName at tagStart (just
// after "<") and tagLength: the tag rebuilt from the rows, or nothing, and
// where it goes.
TagApply PlanApplyTag(std::string_view text, std::string_view tagName, long tagStart, long tagLength,
                      const std::vector<AttributeRow>& rows, bool apply, std::string_view checkQuoteArgs);

}  // namespace tavel
