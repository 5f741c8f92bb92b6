#include "tavel/commands/TagInsertion.h"

#include "tavel/inspector/ElementPath.h"

#include "html/CodePage.h"
#include "html/TagSyntax.h"
#include "tavel/tools/TagNames.h"

#include <algorithm>

namespace tavel {

long TagEndPosition(std::string_view text, long caret) {
  const auto pos = static_cast<std::size_t>(std::clamp<long>(caret, 0, static_cast<long>(text.size())));
  // A ">" inside a quoted value does not end the tag: inserting there would
  // put the new tag into the value.
  const html::TagAround tag = html::FindTagAround(text, pos, false);
  if (!tag.found || tag.end == text.size() || text[tag.end] != '>') return static_cast<long>(pos);
  return static_cast<long>(tag.end + 1);
}

std::string InsertTagText(std::string_view keyword, const std::vector<std::string>& presets) {
  std::string tag(keyword);
  const std::string key = html::UpperAnsi(keyword) + " ";
  for (const std::string& preset : presets) {
    if (html::UpperAnsi((preset + " ").substr(0, key.size())) == key) tag = preset;
  }
  if (html::LowerAnsi(tag) == "metagen") tag = R"(meta name="Generator" content="Tavelline")";
  return tag;
}

std::string EndTagFor(std::string_view entry) {
  return "</" + GetTagName(entry, false) + ">";
}

std::optional<TagInsert> PlanInsertTag(std::string_view text, long selectionStart, long selectionLength,
                                       std::string_view keyword, const std::vector<std::string>& presets) {
  if (selectionLength > 0) return std::nullopt;
  const std::string tag = InsertTagText(keyword, presets);
  TagInsert insert;
  insert.position = TagEndPosition(text, selectionStart);
  insert.bytes = "<" + tag + ">";
  insert.caret = insert.position + static_cast<long>(tag.size()) + 1;
  return insert;
}

std::string CompletionEndTag(const ElementScan& path) {
  if (path.entries.empty()) return {};
  const std::string& innermost = path.entries.back().text;
  if (innermost.starts_with("</")) return {};
  return EndTagFor(innermost);
}

}  // namespace tavel
