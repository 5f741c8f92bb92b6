#pragma once
// Plain-text search in a page's bytes, as the find bar does it: with or
// without matching case, and for whole words only. Without matching case a
// character matches every character of the same simple case folding of
// Unicode ("ärger" finds "Ärger", "k" finds the Kelvin sign), in a UTF-8
// page and, within its own letters, in a Western one (windows-1252 "Š"
// finds "š", "ÿ" finds "Ÿ"). A whole word is one with no letter, mark,
// digit or "_" of any script right before or after it, so "ber" is not a
// word of "über".
//
// Offsets are byte offsets. In a UTF-8 page a byte that is not part of a
// well-formed character is a unit of its own that matches only that same
// byte, so a find text taken from a selection finds it again; a match never
// starts or ends inside a character.

#include <cstddef>
#include <optional>
#include <string_view>

#include "html/Encoding.h"

namespace html {

struct SearchOptions {
  bool matchCase = false;
  bool wholeWord = false;
  bool forward = true;
};

struct SearchMatch {
  std::size_t start;
  std::size_t end;
};

// The first match (forward) or the last one (backwards) that lies wholly in
// text[from, to). needle is in the page's encoding; an empty one matches
// nothing.
std::optional<SearchMatch> FindText(std::string_view text, std::size_t from, std::size_t to,
                                    std::string_view needle, Encoding e, const SearchOptions& options);

// The simple case folding of a code point (itself when it has none).
char32_t FoldCase(char32_t codePoint);

// Letters, marks and digits of every script, and connectors such as "_".
bool IsWordCharacter(char32_t codePoint);

}  // namespace html
