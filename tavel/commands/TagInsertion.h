#pragma once
// The Insert menu puts one start tag at the caret, taking its attributes
// from the definition file's presets; "Complete last tag" closes the
// innermost open element. Both move a caret that stands inside a tag to just
// behind that tag first.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavel {

struct ElementScan;

// The caret offset, moved to just after the ">" of the tag the caret stands
// in; unchanged when it stands outside a tag or the tag has no ">" before
// the next "<". Offsets outside the text are taken at its nearer end.
long TagEndPosition(std::string_view text, long caret);

// What goes between "<" and ">" for an Insert menu keyword: the last preset
// whose first word is the keyword (any case), as written, else the keyword.
// "metagen" without a preset of its own is the generator meta tag.
std::string InsertTagText(std::string_view keyword, const std::vector<std::string>& presets);

// The end tag that closes an element path entry such as "<td class=x>":
// "</td>", the name in the entry's own letter case.
std::string EndTagFor(std::string_view entry);

struct TagInsert {
  long position = 0;  // where bytes go in
  std::string bytes;  // "<" + the tag + ">"
  long caret = 0;     // where the caret goes afterwards
};

// The Insert menu's edit for keyword at a selection of selectionLength
// bytes at selectionStart: the start tag behind the tag the caret stands in,
// with the caret before its ">". Nothing while text is selected.
std::optional<TagInsert> PlanInsertTag(std::string_view text, long selectionStart, long selectionLength,
                                       std::string_view keyword, const std::vector<std::string>& presets);

// What "Complete last tag" inserts for the path of open elements before the
// caret: the end tag of the innermost entry, or "" when the path is empty or
// its innermost entry is itself an end tag.
std::string CompletionEndTag(const ElementScan& path);

}  // namespace tavel
