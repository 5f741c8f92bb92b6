#include "tavel/document/DocumentFiles.h"

#include "html/CodePage.h"
#include "tavel/resources/StringTable.h"

namespace tavel {

std::string CompleteHtmlExtension(std::string_view path) {
  const std::string upper = html::UpperAnsi(path);
  for (const std::string_view extension : {".HTM", ".HTML", ".HTT"}) {
    if (upper.ends_with(extension)) return std::string(path);
  }
  return std::string(path) + ".htm";
}

std::string DocumentDialogFolder(std::string_view currentFile, std::string_view home) {
  if (currentFile.empty()) return std::string(home);
  const std::size_t slash = currentFile.rfind('/');
  if (slash == std::string_view::npos) return {};
  return std::string(currentFile.substr(0, slash == 0 ? 1 : slash));
}

std::string DocumentDialogFilter() {
  std::string filter(ResourceText(125));
  filter += '\0';
  filter += "*.htm;*.html;*.htt";
  filter += '\0';
  filter += ResourceText(126);
  filter += '\0';
  filter += "*.*";
  return filter;
}

}  // namespace tavel
