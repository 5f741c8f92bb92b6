#pragma once
// The rules of tag syntax that every scan of both programs shares, so that
// the tag under the caret, the element path, the open-tag list, the arranger
// and Apply agree on where a tag ends and how its text splits. They are the
// rules a browser reads a tag's attributes by:
// - a space, TAB, CR or LF separates a tag's name and its attributes;
// - an attribute is a name, then maybe "=" and a value; blanks and line
//   breaks may stand on either side of the "=" (title = "a" has the value a);
// - a double or single quote where a value begins (behind "=" and any
//   blanks) opens a quoted value that runs to the next quote of the same
//   kind, or to the end of the text when none follows; inside it "<" and ">"
//   are text. A quote anywhere else (inside an unquoted value, in or right
//   behind a name) is an ordinary character, so one stray quote never hides
//   the rest of a tag;
// - of two attributes with one name, the first counts;
// - a comment opens with "<!--" and ends at the first "-->" whose dashes
//   come after the "<!", those of "<!--" included, as a browser reads it:
//   "<!-->" and "<!--->" are whole comments.
// Unlike a browser, the scans end a tag at a "<" outside quoted values (the
// tag was never finished), and take "/" for an ordinary character.
// Every scan here is a single pass: a value that nothing closes ends it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace html {

constexpr bool IsTagBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// text without its leading and trailing blanks.
std::string_view TrimTagBlanks(std::string_view text);

// A tag's name: its content (the text after "<") up to the first blank.
std::string_view TagNameOf(std::string_view content);

// The offset of the first byte at or after from that is one of stops and
// stands outside a quoted value, or npos. from must be where a tag's name
// begins, just behind its "<".
std::size_t FindOutsideValues(std::string_view text, std::size_t from, std::string_view stops);

struct AttributeValue {
  std::string_view value;  // without its quotes
  std::size_t length = 0;  // of the written value, quotes included
};

// The value written at the start of text (the text behind "name=" and any
// blanks): a quoted one up to its closing quote (to the end of text when it
// has none), else the text up to the first blank.
AttributeValue ReadAttributeValue(std::string_view text);

// Where an attribute stands in a tag's attributes (its text after the name).
struct AttributeSpan {
  std::size_t name = std::string_view::npos;  // where its name begins; npos when absent
  std::size_t end = 0;                        // just behind its value (a flag: its name)
  std::string_view value;                     // without quotes; "" for a flag
};

// The attribute named key (letter case ignored in the code page) in
// attributes: for valued true, key ends with "=" (the text before its first
// "=" names it) and the attribute has a value; else it is a flag, a name
// without one. Only the first attribute of that name counts: when it is of
// the other kind, none is found. Not found either: an empty name, and an
// attribute whose taking out would leave a bare name right before a text
// that begins with "=" (which would then give that name a value).
AttributeSpan FindAttribute(std::string_view attributes, std::string_view key, bool valued);

// FindAttribute(attributes, key, valued).name.
std::size_t FindAttributeName(std::string_view attributes, std::string_view key, bool valued);

// attributes without the attribute at span: a blank, the text before it
// and the text behind it, each without its outer blanks, joined by a blank.
// attributes unchanged when span holds none.
std::string WithoutAttribute(std::string_view attributes, const AttributeSpan& span);

// The quote that begins a value the attributes text leaves open (nothing
// closes it), or 0.
char UnclosedQuote(std::string_view attributes);

// Whether the attributes text ends with an "=" (and maybe blanks) that
// still waits for its value: a text written behind it would become that
// value.
bool EndsAwaitingValue(std::string_view attributes);

// A tag's undeclared rest (its other attributes, as written) as Apply
// writes it: behind the declared attributes, with a value it leaves open
// closed by its quote. A rest that begins with "=" goes first, right behind
// the tag's name, since behind a flag that "=" would give the flag a value;
// there an "=" it leaves waiting gets an empty value (""), so that the
// attribute behind it keeps its own.
struct RestPlacement {
  std::string text;    // "" for an empty rest
  bool first = false;  // written right behind the tag's name
};
RestPlacement PlaceRest(std::string_view rest);

// Whether a value must be quoted so that the tag still ends where it should
// and the value reads back whole: it holds a blank, a quote, a back-quote,
// "=", "<" or ">".
bool ValueNeedsQuotes(std::string_view value);

// The end of a tag that begins at text[open] ("<"): the offset of the first
// "<" or ">" behind it outside quoted values, or text.size() when the tag
// runs to the end. A "<" there means the tag was never finished.
std::size_t TagBoundary(std::string_view text, std::size_t open);

// Whether a comment opens at text[open]: "<!--" stands there.
bool OpensComment(std::string_view text, std::size_t open);

// The offset just behind the "-->" that ends the comment opening at
// text[open], or npos when nothing ends it (it then hides the rest of the
// text).
std::size_t CommentEnd(std::string_view text, std::size_t open);

struct TagAround {
  bool found = false;
  std::size_t open = 0;  // offset of the tag's "<"
  std::size_t end = 0;   // its TagBoundary
};

// The tag whose text holds position: position lies in (open, end]. Found
// only for a real tag: not inside a comment when skipComments (a comment
// that never ends hides the rest of the text). The caller tells an
// unfinished tag (text[end] is "<") from a finished one.
TagAround FindTagAround(std::string_view text, std::size_t position, bool skipComments);

// FindTagAround on a text that is edited between look-ups. The scan from
// the text's start is kept at points every kSpacing bytes; a look-up
// resumes from the last point before its position, and an edit drops the
// points from its offset on.
class TagFinder {
 public:
  static constexpr std::size_t kSpacing = 16 << 10;

  // spacing: the least distance between kept points.
  explicit TagFinder(bool skipComments, std::size_t spacing = kSpacing);

  // FindTagAround(text, position, skipComments) for this finder's choice.
  TagAround Find(std::string_view text, std::size_t position);

  // The text changed from offset on (bytes inserted there, or removed from
  // there). Every change since the last look-up must be told.
  void TextChangedFrom(std::size_t offset);

  // Forgets every point (another page).
  void Clear();

  // Where the last kept point stands (0 without one).
  std::size_t LastPoint() const { return points_.empty() ? 0 : points_.back(); }

 private:
  bool skipComments_;
  std::size_t spacing_;
  std::vector<std::size_t> points_;  // ascending
};

}  // namespace html
