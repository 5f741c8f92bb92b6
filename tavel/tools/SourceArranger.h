#pragma once
// Re-indents a whole page for the Debug menu's four arrange styles. Block
// tags (the definition file's check-finish list) start lines and indent
// their content with TABs; everything else stays in the flow of the text.
// Nothing is reordered and no letter changes case: only line breaks and
// TABs that the arranger owns are removed or added.
//
// What the arranger keeps, so that arranging never changes the page:
// - The content of an unformatted element (pre, script, style, textarea...)
//   is copied byte for byte up to its end tag; only its line ends become
//   CR LF. No line is started and no TAB added or removed inside it.
// - A line break or TAB between two words, or between a word and an inline
//   tag, becomes one space where the arranger does not put a line break
//   there itself, so words never run together.
// - Inside a tag or comment a TAB between attributes stays; a line break
//   stays a line break, and the TABs after it are the arranger's own
//   indentation.

#include <string>
#include <string_view>
#include <vector>

namespace tavel {

enum class ArrangeStyle { Detail = 0, Standard = 1, Smart = 2, Compact = 3 };

// The TABs before the first other character.
int CountLeadingTabs(std::string_view line);

// checkFinishTags is the loaded name list (NUL, then each upper-cased name
// and a NUL); unformattedTags are the lower-cased names. The result uses
// CR LF line ends throughout.
std::string ArrangeSource(std::string_view text, std::string_view checkFinishTags,
                          const std::vector<std::string>& unformattedTags, ArrangeStyle style);

}  // namespace tavel
