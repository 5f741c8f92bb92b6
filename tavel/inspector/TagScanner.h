#pragma once
// Finds the tag under the caret and splits its attribute text into the
// attributes its definition line declares. This is the first half of the
// tag inspector's refresh: the window copies the result into the attribute
// list, the description label and the related-tags menu.
//
// A definition line of the tags table reads
//   name attr= flag ...|group word|label
// and a tag takes the first line whose start equals its name (a prefix test,
// letter case ignored), so the definition file lists every name before the
// longer names that begin with it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace html {
class TagFinder;
}

namespace tavel {

// One row of the attribute list: ArgNames[i] and ArgValues[i].
struct AttributeRow {
  std::string name;   // as declared ("href=", "nowrap"), or "*Other" for the last row
  std::string value;  // as found in the text; a present flag holds " NAME "
};

inline constexpr std::string_view kOtherRowName = "*Other";
inline constexpr std::size_t kMaxAttributeRows = 65535;
inline constexpr std::size_t kMaxRelatedTags = 64;

struct TagScan {
  // Set when the scan position lies inside a tag; the three fields below are
  // only meaningful then.
  bool found = false;
  std::string CurTagName;    // the name as written, e.g. "td" or "/table"
  long CurTagStart = 0;      // offset of the first character after "<"
  long CurTagLength = 0;     // from "<" through ">", i.e. content length + 2

  // The definition line the name resolved to, when one did.
  std::optional<std::size_t> definitionIndex;
  std::string label;         // field 3 of that line ("" without one)
  std::string groupWord;     // field 2, upper-cased

  // The declared attributes in definition order, then the "*Other" row with
  // the undeclared rest. Empty when there is no definition or it declares
  // no attributes.
  std::vector<AttributeRow> rows;
};

// Scans text for the tag under a caret at selectionStart (a selection that
// begins on "<" inspects the tag it begins; a start outside the text counts
// as its nearer end). No tag is found inside a comment, between tags, or
// before an unclosed "<" of another tag. Tags are read as a browser reads
// them (html/TagSyntax.h): any blank ends the name and separates
// attributes, blanks and line breaks may stand around "=", and quoted
// values (in either kind of quote) are text, so "<" and ">" inside them end
// nothing and a declared name written inside one is not the attribute. A
// quoted value is read without its quotes; of two attributes with one name
// the first is the row's.
TagScan ScanTagAtCaret(std::string_view text, long selectionStart, long selectionLength,
                       const std::vector<std::string>& tagDefs);

// The same, finding the tag with finder (made to skip comments), which
// resumes from its last point before the caret.
TagScan ScanTagAtCaret(std::string_view text, long selectionStart, long selectionLength,
                       const std::vector<std::string>& tagDefs, html::TagFinder& finder);

// The text of an attribute list row: the name without its "=", ": ", value.
std::string AttributeRowText(std::string_view name, std::string_view value);

struct RelatedTag {
  std::string name;
  std::string label;
};

// The tags that share the definition line's group word (upper-cased, not
// empty), in file order, without the line itself; at most 64.
std::vector<RelatedTag> RelatedTags(const std::vector<std::string>& tagDefs,
                                    std::string_view definitionLine, std::string_view groupWord);

}  // namespace tavel
