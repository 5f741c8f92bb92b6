#include "tavel/commands/TagInsertion.h"

#include "platform/CodePage.h"
#include "tavel/tools/TagNames.h"

#include <algorithm>

namespace tavel {

long TagEndPosition(std::string_view text, long caret) {
  const auto pos = static_cast<std::size_t>(std::clamp<long>(caret, 0, static_cast<long>(text.size())));
  const std::string_view before = text.substr(0, pos);
  const std::size_t lastClose = before.rfind('>');
  const std::string_view sinceClose =
      lastClose == std::string_view::npos ? before : before.substr(lastClose + 1);
  if (sinceClose.find('<') == std::string_view::npos) return static_cast<long>(pos);
  std::string_view after = text.substr(pos);
  after = after.substr(0, after.find('<'));
  const std::size_t close = after.find('>');
  return static_cast<long>(close == std::string_view::npos ? pos : pos + close + 1);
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
