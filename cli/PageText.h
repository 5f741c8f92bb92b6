#pragma once
// How tavel-tool turns a page's bytes into the UTF-8 of its JSON and of its
// messages, and text given on its command line back into the page's bytes.
// The page's encoding is chosen on the command line or detected from the
// bytes, as the editor does when it opens a page.

#include <optional>
#include <string>
#include <string_view>

namespace tavel_tool {

enum class PageEncoding { Utf8, Western };

// The encoding named on the command line: "auto", "utf-8" or "windows-1252"
// (letter case ignored). Nothing for any other name.
struct EncodingChoice {
  bool detect = true;
  PageEncoding encoding = PageEncoding::Western;
};
std::optional<EncodingChoice> ParseEncodingName(std::string_view name);

// The encoding of a page's bytes under the choice.
PageEncoding ResolveEncoding(const EncodingChoice& choice, std::string_view bytes);

// Page bytes as UTF-8, and UTF-8 (from the command line) as page bytes.
std::string PageToUtf8(std::string_view bytes, PageEncoding encoding);
std::string Utf8ToPage(std::string_view text, PageEncoding encoding);

// Text of the definition file (names, labels, help) as UTF-8.
std::string DefinitionToUtf8(std::string_view bytes);

// A file name from the command line as the platform's file functions take it.
std::string ArgumentPath(std::string_view argument);

}  // namespace tavel_tool
