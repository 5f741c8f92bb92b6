#include "tavel/commands/TagInsertion.h"

#include "platform/CodePage.h"
#include "platform/TagSyntax.h"
#include "tavel/tools/TagNames.h"

#include <algorithm>

namespace tavel {

long TagEndPosition(std::string_view text, long caret) {
  const auto pos = static_cast<std::size_t>(std::clamp<long>(caret, 0, static_cast<long>(text.size())));
  // A ">" inside a quoted value does not end the tag: inserting there would
  // put the new tag into the value.
  const platform::TagAround tag = platform::FindTagAround(text, pos, false);
  if (!tag.found || tag.end == text.size() || text[tag.end] != '>') return static_cast<long>(pos);
  return static_cast<long>(tag.end + 1);
}

std::string InsertTagText(std::string_view keyword, const std::vector<std::string>& presets) {
  std::string tag(keyword);
  const std::string key = platform::UpperAnsi(keyword) + " ";
  for (const std::string& preset : presets) {
    if (platform::UpperAnsi((preset + " ").substr(0, key.size())) == key) tag = preset;
  }
  if (platform::LowerAnsi(tag) == "metagen") tag = R"(meta name="Generator" content="Tavelline")";
  return tag;
}

std::string EndTagFor(std::string_view entry) {
  return "</" + GetTagName(entry, false) + ">";
}

}  // namespace tavel
