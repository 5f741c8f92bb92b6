#pragma once
// Reading a tag's name out of a piece of source text, as the source tools
// and the edit commands need it.

#include <string>
#include <string_view>

namespace tavel {

// The name of the first tag (lastTag false) or of the last tag (lastTag
// true) in text, as written, with the "/" of an end tag: "<td>x</td>" gives
// "td" and "/td". With lastTag false one leading "<" is dropped; with lastTag
// true only what follows the last "<" counts (all of text without one).
// The name ends before the first space, then before the first ">".
std::string GetTagName(std::string_view text, bool lastTag);

}  // namespace tavel
