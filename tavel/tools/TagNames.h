#pragma once
// Reading a tag's name out of a piece of source text, as the source tools
// and the edit commands need it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavel {

// The name of the first tag (lastTag false) or of the last tag (lastTag
// true) in text, as written, with the "/" of an end tag: "<td>x</td>" gives
// "td" and "/td". With lastTag false one leading "<" is dropped; with lastTag
// true only what follows the last "<" counts (all of text without one).
// The name ends before the first blank (space, TAB, CR, LF), then before
// the first ">".
std::string GetTagName(std::string_view text, bool lastTag);

// The same name as a view into text, for scans that read one per line.
std::string_view TagNameView(std::string_view text, bool lastTag);

// True when text, what follows a "<", opens or closes one of the unformatted
// tags (stored lower-cased): it begins, in any case, with a name of the list
// or with "/" and that name. A prefix test: "pre" also matches "preview>".
bool IsStyleTag(std::string_view text, const std::vector<std::string>& unformattedTags);

// text with A-Z lower-cased and every other byte as it is, so that names in
// a UTF-8 page compare without touching its multi-byte characters.
std::string LowerAscii(std::string_view text);

// True when name (a tag's name as written) is one of the unformatted tags,
// letter case ignored. Exact: "preview" and "pre/" are not "pre".
bool IsUnformattedName(std::string_view name, const std::vector<std::string>& unformattedTags);

// Where the content of the unformatted element name, starting at from,
// ends: at its end tag, "</" + name (any case) followed by a blank, "/" or
// ">"; "</prefix>" or a script's "</script'" ends nothing. text.size() when
// the element is never closed.
std::size_t UnformattedContentEnd(std::string_view text, std::size_t from, std::string_view name);

}  // namespace tavel
