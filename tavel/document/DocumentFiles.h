#pragma once
// Small rules of the document files: the extension a saved page gets and
// the filter the open and save dialogs offer.

#include <string>
#include <string_view>

namespace tavel {

// path with ".htm" appended unless it already ends, in any letter case, in
// ".htm", ".html" or ".htt".
std::string CompleteHtmlExtension(std::string_view path);

// The dialogs' filter: text 125 with "*.htm;*.html", then text 126 with
// "*.*", each description and pattern followed by a NUL except the last.
std::string DocumentDialogFilter();

}  // namespace tavel
