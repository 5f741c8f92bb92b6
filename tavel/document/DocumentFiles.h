#pragma once
// Small rules of the document files: the extension a saved page gets and
// the filter the open and save dialogs offer.

#include <string>
#include <string_view>

namespace tavel {

// path with ".htm" appended unless it already ends, in any letter case, in
// ".htm", ".html" or ".htt".
std::string CompleteHtmlExtension(std::string_view path);

// The folder the open and save dialogs start in: the folder of currentFile,
// or home when the document has no file yet. A file named without a folder
// lies in the working folder, which "" stands for.
std::string DocumentDialogFolder(std::string_view currentFile, std::string_view home);

// The dialogs' filter: text 125 with "*.htm;*.html;*.htt" (the description
// names the .htt files too), then text 126 with
// "*.*", each description and pattern followed by a NUL except the last.
std::string DocumentDialogFilter();

}  // namespace tavel
