#pragma once
// How tavel-tool turns a page's bytes into the UTF-8 of its JSON and of its
// messages, and text given on its command line back into the page's bytes.
// The page's encoding is named on the command line or detected from the
// bytes, as the editor does when it opens a page.

#include <optional>
#include <string>
#include <string_view>

#include "html/Encoding.h"

namespace tavel_tool {

// The encoding named on the command line: "auto" (detect), "utf-8" or
// "windows-1252" (letter case ignored). Nothing for any other name.
struct EncodingChoice {
  bool detect = true;
  html::Encoding encoding = html::Encoding::Western;
};
std::optional<EncodingChoice> ParseEncodingName(std::string_view name);

// The encoding of a page's bytes under the choice. *unsupported receives
// the label of a declared encoding the programs cannot show (the page is
// then read as Western), else "".
html::Encoding ResolveEncoding(const EncodingChoice& choice, std::string_view bytes,
                                   std::string* unsupported = nullptr);

// Page bytes as valid UTF-8, and UTF-8 (from the command line) as page
// bytes; a character the encoding cannot hold becomes "&#N;".
std::string PageToUtf8(std::string_view bytes, html::Encoding encoding);
std::string Utf8ToPage(std::string_view text, html::Encoding encoding);

// Text of the definition file (names, labels, help), which is written in
// the Western code page, as UTF-8.
std::string DefinitionToUtf8(std::string_view bytes);

// A file name from the command line as the platform's file functions take
// it: the file system's own bytes, unchanged.
std::string ArgumentPath(std::string_view argument);

}  // namespace tavel_tool
