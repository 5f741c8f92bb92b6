/*
 * Checks three helpers for document files against tables of inputs and expected results:
 * completing the HTML extension, the file dialog's filter string, and the folder a dialog opens
 * in.
 */
#include "tavel/document/DocumentFiles.h"

#include <gtest/gtest.h>

namespace tavel {
namespace {

TEST(DocumentFiles, CompletesTheHtmlExtension) {
  // An ending of .htm, .html or .htt in any letter case is kept; any other ending, such as .txt or
  // .htmx, gets .htm added, so an empty path becomes ".htm".
  const std::pair<const char*, const char*> cases[] = {
      {"page", "page.htm"},           {"page.txt", "page.txt.htm"},
      {"PAGE.HTML", "PAGE.HTML"},     {"notes.HTT", "notes.HTT"},
      {"/web/index", "/web/index.htm"}, {"a.Htm", "a.Htm"},
      {"a.htmx", "a.htmx.htm"},       {"", ".htm"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(CompleteHtmlExtension(path), expected) << path;
}

TEST(DocumentFiles, DialogFilterPairsDescriptionsWithPatterns) {
  using namespace std::string_literals;
  // The s suffix makes a std::string that keeps the embedded NUL separators; a plain literal would
  // be cut at the first one.
  EXPECT_EQ(DocumentDialogFilter(),
            "Html document (*.htm; *.html; *.htt)\0*.htm;*.html;*.htt\0All files (*.*)\0*.*"s);
}

TEST(DocumentFiles, DialogsStartInTheDocumentsFolderOrHome) {
  // A name with no folder part gives an empty folder, and only an empty file name falls back to
  // the home passed in.
  const std::pair<const char*, const char*> cases[] = {
      {"/web/site/index.htm", "/web/site"}, {"/index.htm", "/"}, {"", "/home/me"}, {"page.htm", ""},
      {"sub/page.htm", "sub"},
  };
  for (const auto& [file, folder] : cases) EXPECT_EQ(DocumentDialogFolder(file, "/home/me"), folder) << file;
}

}  // namespace
}  // namespace tavel
