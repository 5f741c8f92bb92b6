#include "tavel/tools/TagNames.h"

#include "platform/CodePage.h"

namespace tavel {

std::string GetTagName(std::string_view text, bool lastTag) {
  if (lastTag) {
    const std::size_t open = text.rfind('<');
    if (open != std::string_view::npos) text.remove_prefix(open + 1);
  } else if (text.starts_with('<')) {
    text.remove_prefix(1);
  }
  text = text.substr(0, text.find(' '));
  return std::string(text.substr(0, text.find('>')));
}

bool IsStyleTag(std::string_view text, const std::vector<std::string>& unformattedTags) {
  for (const std::string& name : unformattedTags) {
    if (name.empty()) continue;
    if (platform::LowerAnsi(text.substr(0, name.size())) == name) return true;
    if (text.size() > name.size() && text.front() == '/' &&
        platform::LowerAnsi(text.substr(1, name.size())) == name) {
      return true;
    }
  }
  return false;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace tavel
