#pragma once
// The 8-bit code page in which documents, definition files and the string
// table are written. On Linux it is windows-1252 in its complete 256-entry
// form: the five bytes the Windows table leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 controls of the same number, so every byte string
// survives a round trip through Unicode unchanged. Case mapping follows the
// same table, as the programs compare names upper-cased in this code page.

#include <string>
#include <string_view>

namespace html {

// The Unicode code point of one byte of the code page. Total: every byte maps.
char32_t AnsiByteToUnicode(unsigned char byte);

// The byte for a code point, or -1 when the code page cannot hold it.
int UnicodeToAnsiByte(char32_t codePoint);

// Bytes to UTF-16 (for labels, lists and captions) and to UTF-8 (for JSON).
std::u16string AnsiToUtf16(std::string_view bytes);
std::string AnsiToUtf8(std::string_view bytes);

// UTF-16 back to bytes. A character the code page cannot hold becomes "?",
// and *lossless (when given) is set to false; otherwise it is set to true.
// Unpaired surrogates count as characters the code page cannot hold.
std::string Utf16ToAnsi(std::u16string_view text, bool* lossless = nullptr);

// UTF-8 back to bytes, with the same rule; malformed UTF-8 also counts as lossy.
std::string Utf8ToAnsi(std::string_view text, bool* lossless = nullptr);

// Upper- and lower-case forms in the code page: ASCII letters, the accented
// letters of 0xC0-0xFE (except 0xD7 and 0xF7, the multiplication and
// division signs), and the pairs 0x8A/0x9A, 0x8C/0x9C, 0x8E/0x9E, 0x9F/0xFF.
// 0xDF (sharp s) and 0xB5 (micro sign) have no single-byte partner and stay.
std::string UpperAnsi(std::string_view text);
std::string LowerAnsi(std::string_view text);
char UpperAnsiChar(char c);
char LowerAnsiChar(char c);

// Whether a and b are equal once both are upper-cased; compares in place.
bool EqualUpperAnsi(std::string_view a, std::string_view b);

}  // namespace html
