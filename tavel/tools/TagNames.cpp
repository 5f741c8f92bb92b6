#include "tavel/tools/TagNames.h"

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

}  // namespace tavel
