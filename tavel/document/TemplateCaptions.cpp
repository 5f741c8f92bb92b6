#include "tavel/document/TemplateCaptions.h"

#include <utility>

#include "html/CodePage.h"
#include "platform/FileIO.h"
#include "tavel/shell/TextRules.h"

namespace tavel {
namespace {

constexpr std::string_view kCaptionOpen = "<!--CAPTION=";
constexpr std::string_view kCaptionClose = "-->";

}  // namespace

std::optional<std::string> TemplateCaption(std::string_view firstLine) {
  if (firstLine.size() < kCaptionOpen.size() + kCaptionClose.size()) return std::nullopt;
  if (html::UpperAnsi(firstLine.substr(0, kCaptionOpen.size())) != kCaptionOpen) return std::nullopt;
  if (!firstLine.ends_with(kCaptionClose)) return std::nullopt;
  const std::string_view caption = TrimSpaces(firstLine.substr(
      kCaptionOpen.size(), firstLine.size() - kCaptionOpen.size() - kCaptionClose.size()));
  if (caption == "-" || caption.find_first_not_of('&') == std::string_view::npos) return std::nullopt;
  return std::string(caption);
}

std::string_view FirstLine(std::string_view bytes) {
  return bytes.substr(0, bytes.find('\r'));
}

std::string_view TemplateContent(std::string_view bytes) {
  const std::size_t lineEnd = bytes.find("\r\n");
  if (lineEnd == std::string_view::npos) return {};
  return bytes.substr(lineEnd + 2);
}

void SortTemplates(std::vector<TemplateEntry>* entries) {
  // A selection sort that swaps, so among captions equal when upper-cased
  // the order follows the swaps, as the menu has always shown them.
  auto& list = *entries;
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::size_t best = i;
    std::string key = html::UpperAnsi(list[i].caption);
    for (std::size_t j = i; j < list.size(); ++j) {
      std::string candidate = html::UpperAnsi(list[j].caption);
      if (candidate < key) {
        best = j;
        key = std::move(candidate);
      }
    }
    std::swap(list[i], list[best]);
  }
}

std::vector<TemplateEntry> FindTemplates(const std::string& folder) {
  std::vector<TemplateEntry> entries;
  for (const std::string& name : platform::ListFiles(folder)) {
    if (entries.size() == kMaxTemplates) break;
    if (!html::UpperAnsi(name).ends_with(".HTM")) continue;
    // Only the caption line is read, so a large file in the folder costs
    // nothing; a first line longer than that is no caption.
    constexpr std::size_t kCaptionLineLimit = 1 << 16;
    std::string bytes;
    if (!platform::ReadFileStart(folder + name, kCaptionLineLimit, &bytes) || bytes.empty()) continue;
    if (bytes.size() == kCaptionLineLimit && bytes.find('\r') == std::string::npos) continue;
    if (std::optional<std::string> caption = TemplateCaption(FirstLine(bytes))) {
      entries.push_back({std::move(*caption), name});
    }
  }
  SortTemplates(&entries);
  return entries;
}

}  // namespace tavel
