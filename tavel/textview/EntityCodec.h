#pragma once
// The text view shows the text between tags as plain characters: the common
// character entities of the page become the characters they stand for, and
// what the user types becomes HTML again. A stretch of source is decoded
// together with a map of which source bytes each shown character came from,
// so that writing an edited stretch back keeps the source bytes of every
// character the user left alone: entities stay entities, a plain "ä" stays a
// plain "ä", the line ends and TABs stay as they were. Only typed text is
// encoded.
//
// The entities shown as characters: &lt; &gt; &amp; &quot; &auml; &Auml;
// &ouml; &Ouml; &uuml; &Uuml; &szlig; (exact case), as the document's
// encoding writes those characters. Every other reference,
// &nbsp; included, is shown as it stands and typed ones are kept as typed.
// Inside the view a line break is one CR, whatever it is in the source; TABs
// are not shown.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "html/Encoding.h"

namespace tavel {

// A part of the shown text and the source bytes it stands for, offsets into
// the shown text and into the stretch.
struct TextUnit {
  std::size_t shownStart = 0;
  std::size_t shownLength = 0;
  std::size_t rawStart = 0;
  std::size_t rawLength = 0;     // the bytes that make the shown text
  std::size_t hiddenLength = 0;  // TABs after them, not shown
  // Shown exactly as written, so any part of it maps byte for byte; an
  // entity, a line break or a NUL is kept or replaced only whole.
  bool literal = false;
};

struct DecodedStretch {
  // The stretch without its blank ends (spaces, TABs, CRs, LFs), which are
  // neither shown nor ever rewritten.
  std::size_t coreStart = 0;
  std::size_t coreLength = 0;
  std::string shown;  // what the view lists and edits
  std::vector<TextUnit> units;
  html::Encoding encoding = html::Encoding::Western;  // of raw, shown and the rewritten text
};

// The shown text of a stretch of source between tags, with its map. A NUL
// byte shows as "&nbsp;".
DecodedStretch DecodeStretch(std::string_view raw, html::Encoding encoding);

// Typed text as HTML: a CR (or LF, or CR LF) becomes CR LF, "&" "&amp;"
// unless it starts a reference shown as it stands, "<" ">" and the double
// quote their entities, the seven letters of the table theirs, NUL "&nbsp;".
// TABs and every other byte stay, so a character the encoding holds is
// written as itself.
std::string EncodeText(std::string_view text, html::Encoding encoding);

// The stretch raw, decoded as decoded, rewritten so that it shows text (in
// the form PieceTextFromEditor gives). The blank ends of raw and the bytes of
// every unchanged character stay; the rest is encoded. A reference shown as
// it stands that the edit made or changed in any part is written as that
// reference, as if typed whole, whatever text was there before; a table
// entity spelt out ("&lt;") is always text. Returns raw itself when text is
// what raw shows.
std::string ReencodeStretch(std::string_view raw, const DecodedStretch& decoded, std::string_view text);

// What the editing box holds, as a piece's text: every line break (CR LF, CR
// or LF) one CR, and the blank ends (spaces, TABs, line breaks) removed.
std::string PieceTextFromEditor(std::string_view edited);

// A piece's text for the editing box: each CR becomes CR LF.
std::string EditorTextFromPiece(std::string_view text);

}  // namespace tavel
