#pragma once
// Page templates announce themselves in their first line:
// "<!--CAPTION=&Table layout-->". This unit reads that caption; the New
// submenu offers each template under it, sorted.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavel {

// The caption of a template's first line, taken exactly as read (the line
// without its CR LF or CR). The line must begin with "<!--CAPTION=" in any
// letter case and end with "-->"; the caption between them is trimmed of
// spaces. Returns nothing when the line has another form, when the caption
// is empty once every "&" is removed, or when it is exactly "-".
std::optional<std::string> TemplateCaption(std::string_view firstLine);

// The first line of a file's bytes: everything before the first CR LF or CR
// (all of it when there is none).
std::string_view FirstLine(std::string_view bytes);

// The content a template gives a new document: everything after the first
// CR LF, or "" when the bytes hold none.
std::string_view TemplateContent(std::string_view bytes);

struct TemplateEntry {
  std::string caption;
  std::string fileName;  // without folder
};

// Sorts entries by caption compared upper-cased, byte by byte, with the
// swapping selection sort the New submenu has always used: among captions
// equal when upper-cased, the first one in the current order goes first.
void SortTemplates(std::vector<TemplateEntry>* entries);

inline constexpr std::size_t kMaxTemplates = 64;

// The templates in folder (which ends with its separator): the files named
// "*.htm" in any letter case whose first line holds a caption, at most 64 in
// listing order, then sorted by caption. Unreadable files are skipped; a
// missing folder gives none.
std::vector<TemplateEntry> FindTemplates(const std::string& folder);

}  // namespace tavel
