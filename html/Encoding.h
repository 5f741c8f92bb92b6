#pragma once
// The encoding of an open document and the conversions between its bytes and
// Unicode. A document is UTF-8 or Western (windows-1252 in its complete
// 256-entry form, see CodePage.h). The bytes themselves never change: the
// encoding only says how they are shown, and how text the user gives is
// written into them. Detection follows a browser's rules closely enough that
// a page opens the way it is shown on the web.

#include <cstddef>
#include <string>
#include <string_view>

#include "html/Utf8.h"

namespace html {

enum class Encoding { Utf8, Western };

// The outcome of DetectEncoding. declared holds the label of a declared
// encoding the programs do not edit (shift_jis, windows-1251, koi8-r...),
// trimmed and in lower case as the page gives it, or "utf-16le" or
// "utf-16be" for a page that is UTF-16; the page then opens as Western.
// Otherwise empty.
struct EncodingGuess {
  Encoding encoding;
  std::string declared;
};

// Picks a page's encoding; the first rule that applies wins:
// - a byte order mark: UTF-8's, or UTF-16's (declared "utf-16le" or
//   "utf-16be");
// - a declaration found in the first 1024 bytes by a browser's pre-scan:
//   <meta charset>, <meta http-equiv="Content-Type" content="...;
//   charset=...">, or an XML declaration's encoding. The scan reads
//   comments and the attributes of every tag as a browser does (a ">" in a
//   quoted value ends no tag), and skips a label that names no encoding at
//   all. A meta's UTF-16 label means UTF-8 (a page whose meta reads as ASCII
//   is not UTF-16), x-user-defined means Western, and the label of any other
//   encoding but UTF-8 and windows-1252 ends the scan as declared;
// - valid UTF-8 holding at least one multi-byte character;
// - else Western.
EncodingGuess DetectEncoding(std::string_view bytes);

// The name the WHATWG Encoding Standard gives the encoding a label names
// ("UTF-8", "windows-1252", "Shift_JIS", "UTF-16LE", "replacement"...), or
// "" when the label names none. ASCII letter case and blanks around the
// label do not matter. Every label of the standard's table is known.
std::string_view EncodingNameOfLabel(std::string_view label);

// The encoding a declared label names, or false when the label names
// neither UTF-8 nor windows-1252 (whose labels include iso-8859-1 and
// us-ascii). Case and surrounding blanks do not matter.
bool EncodingOfLabel(std::string_view label, Encoding* encoding);

// "UTF-8" or "Western (windows-1252)", for menus and messages.
const char* EncodingName(Encoding e);

// The message for a page that declares an encoding the programs cannot
// show (the declared label of an EncodingGuess); it names the label.
std::string UnsupportedEncodingText(std::string_view label);

// The encoding of a short text that is not a document, such as a message
// that holds a file name: UTF-8 when it is valid UTF-8, else Western.
Encoding TextEncoding(std::string_view text);

// The document's bytes as valid UTF-8 (for JSON, messages and the like).
// Malformed UTF-8 becomes U+FFFD, one per maximal subpart.
std::string DecodeToUtf8(std::string_view bytes, Encoding e);

// UTF-8 text as the document's bytes. A character the encoding cannot hold
// becomes a numeric character reference "&#N;" (decimal); malformed input
// counts as U+FFFD.
std::string EncodeFromUtf8(std::string_view utf8, Encoding e);

// The lossless bridge to UTF-16 for widgets. Bytes of a UTF-8 document that
// are not valid UTF-8 become the lone surrogates U+DC80-U+DCFF (one per
// byte), and EncodeFromUtf16 turns those back into the same bytes in either
// encoding, so a value shown and taken back unchanged is byte-for-byte the
// same. Any other character the encoding cannot hold becomes "&#N;"; another
// lone surrogate counts as U+FFFD.
std::u16string DecodeToUtf16(std::string_view bytes, Encoding e);
std::string EncodeFromUtf16(std::u16string_view text, Encoding e);

// The start of the character that holds byte offset pos: pos itself unless
// pos falls after the first byte of a well-formed multi-byte UTF-8 sequence.
// Western characters are single bytes, so pos is returned as it is.
std::size_t CharacterStart(std::string_view bytes, std::size_t pos, Encoding e);

}  // namespace html
