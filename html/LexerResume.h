#pragma once
// Where the editor's HTML lexer may start colouring in the middle of a page
// and still give every byte the colour that colouring from the start gives.
// The lexer resumes at a line start from two things: the style of the byte
// before it and the state it keeps for the line before ("line state": the
// script mode, whether a tag is open or closing, the server and client
// script languages, the state before a processing instruction). In plain
// HTML text, between tags and outside comments, declarations, scripts and
// processing instructions, the style is the text style and the line state
// changes only at a tag's '<' and '>'. This scan follows the text as the
// lexer would over tags, comments, declarations and <?xml ...?> headers,
// and stops where it cannot be sure of the lexer's reading: a script or
// comment element, a CDATA section, a server block, a processing
// instruction, a tag whose end depends on whether the lexer knows its name,
// a '<' inside a tag. The caller then lets the lexer itself colour past
// that point and resumes the scan where the lexer is back in plain text.

#include <cstddef>
#include <string_view>
#include <vector>

namespace html {

// A line start in plain text and the lexer's line state of the line before.
struct LexerResume {
  std::size_t position = 0;
  int lineState = 0;
};

// The lexer's line state before the first line: client and server script
// both JavaScript, plain HTML.
constexpr int kFirstLineState = (1 << 8) | (1 << 4);

// True when a line state (and a text style before the line start, checked
// by the caller) leaves the lexer in plain HTML text, so a scan may resume.
bool PlainLineState(int lineState);

struct PlainTextScan {
  // Line starts in plain text after `from`, ascending, no closer together
  // than the spacing asked for.
  std::vector<LexerResume> resumes;
  // The last line start in plain text the scan passed (at least `from`).
  LexerResume last;
  // Where the scan stopped at a construct it cannot follow, or npos when it
  // reached upTo or the end of the text.
  std::size_t blockedAt = std::string_view::npos;
};

// Scans text from `from` (a line start in plain text) until the first line
// start at or after upTo, or the end of the text, or a construct it cannot
// follow. Costs one pass over the bytes it looks at.
PlainTextScan ScanPlainText(std::string_view text, LexerResume from, std::size_t upTo, std::size_t spacing);

}  // namespace html
