#pragma once
// The pieces of a page that the text view lists: the stretches of text
// between tags, outside comments and outside the unformatted elements (such
// as pre), each shown as plain characters (see EntityCodec.h). When the view
// closes, the pieces the user changed are written back at their own places;
// every other byte of the page stays as it was.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tavel/textview/EntityCodec.h"

namespace tavel {

struct TextPiece {
  std::size_t offset = 0;  // where raw starts in the page
  std::string raw;         // the stretch as it stands in the page
  DecodedStretch decoded;  // decoded.shown: the text as it was listed
  std::string text;        // the text now, in the form PieceTextFromEditor gives
};

// Adds raw, found at offset, to pieces when it shows any text; a stretch of
// blanks only (spaces, TABs, line breaks) is not listed. encoding is the
// page's.
void AddTextPiece(std::vector<TextPiece>& pieces, std::string_view raw, std::size_t offset,
                  html::Encoding encoding);

// The pieces of source, in order. Tags end at the first ">" outside quoted
// values and comments as html::CommentEnd says; either runs to the end when
// unterminated.
// Text after a start tag for which IsStyleTag holds is not listed until an
// end tag for which it holds.
std::vector<TextPiece> CollectTextPieces(std::string_view source,
                                         const std::vector<std::string>& unformattedTags,
                                         html::Encoding encoding);

// source with each piece whose text was changed written back in place of its
// stretch. A piece whose place does not hold its stretch any more is left
// out, so nothing is ever written anywhere but where it came from.
std::string WriteBackTextPieces(std::string_view source, const std::vector<TextPiece>& pieces);

// The one replacement that turns before into after: length bytes at start
// become bytes. Nothing to replace when both are equal.
struct TextChange {
  std::size_t start = 0;
  std::size_t length = 0;
  std::string bytes;
};
TextChange ChangedSpan(std::string_view before, std::string_view after);

}  // namespace tavel
