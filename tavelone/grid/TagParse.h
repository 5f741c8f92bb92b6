#pragma once
// The tag at the caret and the open tags before it, as the attribute grid and
// the open-tag list show them. The caret is the number of bytes before it;
// positions inside the text that these functions report are 1-based (the
// position of a tag's "<"). Names are compared upper-cased in the code page;
// values keep the document's letter case. Attributes are read as a browser
// reads them (html/TagSyntax.h): words inside a tag are separated by blanks
// (space, TAB, CR, LF), blanks and line breaks may stand around "=", and ">"
// inside a quoted value ends no tag.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavelone {

struct TagAtCaret {
  bool found = false;   // a "<" before the caret with no ">" between
  bool inside = false;  // found, and the next ">" after the caret comes before the next "<"
  long start = 0;       // 1-based position of the tag's "<"
  long length = 0;      // the tag's length counting "<" and ">"
  std::string content;  // the text between "<" and the caret's side of ">"
};

// The tag around the caret. The caret directly after "<" or directly before
// ">" is inside; directly before "<" or after ">" it is not. A tag whose
// text meets a "<" (outside quoted values) before its ">" is found but not
// inside. A caret beyond
// the text counts as its end, a negative one as 0.
TagAtCaret FindTagAtCaret(std::string_view text, long caret);

// The definition of the tag whose content is given: the text before the
// first "|" of the last LST entry whose first word (cut at "|") equals the
// tag's name, the content up to its first blank. "" when there is none.
std::string TagDefinition(const std::vector<std::string>& LST, std::string_view content);

// The words of a definition, split at every single space: two spaces in a
// row give an empty word, and so does a trailing space.
std::vector<std::string> DefinitionWords(std::string_view definition);

// The grid's cells for the tag, cell (row r, column c) at index 2 * r + c:
// row 0 holds the definition's tag name and the span "start-length"; each
// attribute of the definition has a row with its value found in the tag
// (a flag that is present shows its own name; an empty word's row matches
// nothing and stays empty); the last row is "other..."
// with whatever the definition did not claim. Empty when the definition has
// fewer than two words.
std::vector<std::string> BuildGridCells(std::string_view definition, const TagAtCaret& tag);

// The width of an open-tag entry's tag part; the start position follows it.
inline constexpr std::size_t kOpenTagEntryWidth = 128;

// One line of the open-tag list: "<" + content + ">" padded with spaces or
// cut to 128 characters, then a space and the tag's 1-based start position.
std::string OpenTagEntry(std::string_view content, long start);

inline constexpr std::size_t kMaxOpenTags = 65535;

// The tracked tags (DAT) opened before the caret and not closed yet, in order
// of opening, each as an OpenTagEntry. An end tag closes the last entry when
// the names agree; otherwise it is listed itself. A tag that does not end
// before the caret is ignored. The scan stops when the list holds
// kMaxOpenTags entries.
std::vector<std::string> ListOpenTags(std::string_view text, long caret, const std::vector<std::string>& DAT);

// What a tag is to the open-tag list.
enum class OpenTagRole {
  Other,          // not a tracked name
  Opens,          // a tracked start tag, listed until closed
  Closes,         // an end tag that closes the last listed tag
  ClosesNothing,  // an end tag of a tracked name that stays listed itself
};

// A tag as an offset of its "<" and its length through ">".
struct TagSpan {
  long start = 0;
  long length = 0;
};

// The scan behind ListOpenTags over the tags that end before limit (a byte
// offset): visit sees each tag in order with its role, and for Closes the
// tag it closes (null otherwise). visit returns false to stop; the scan
// stops too when kMaxOpenTags tags are listed.
void WalkOpenTags(std::string_view text, std::size_t limit, const std::vector<std::string>& DAT,
                  const std::function<bool(const TagSpan& tag, OpenTagRole role, const TagSpan* opener)>& visit);

struct OpenTagMatch {
  enum class Kind {
    None,      // the caret is not in a tag of a tracked name
    Paired,    // tag and partner are both set
    Unpaired,  // a tag never closed, or an end tag that closes nothing
  };
  Kind kind = Kind::None;
  TagSpan tag;
  TagSpan partner;
};

// The partner of the tag the caret stands in (from just before its "<" to
// just before its ">"), paired as the open-tag list pairs them.
OpenTagMatch MatchingOpenTag(std::string_view text, long caret, const std::vector<std::string>& DAT);

}  // namespace tavelone
