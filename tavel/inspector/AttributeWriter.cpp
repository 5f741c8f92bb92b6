#include "tavel/inspector/AttributeWriter.h"

#include "html/TagSyntax.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/shell/TextRules.h"

#include <algorithm>

namespace tavel {

namespace {

// A value as written behind "=": in double quotes when it needs quotes,
// in single quotes when it holds double quotes only, and with its double
// quotes written as "&quot;" when it holds both kinds.
void AppendValue(std::string& tag, std::string_view value, bool quoted) {
  if (!quoted) {
    tag += value;
    return;
  }
  const bool doubleQuotes = value.find('"') != std::string_view::npos;
  if (doubleQuotes && value.find('\'') == std::string_view::npos) {
    tag += '\'';
    tag += value;
    tag += '\'';
    return;
  }
  tag += '"';
  for (const char c : value) {
    if (c == '"') {
      tag += "&quot;";
    } else {
      tag += c;
    }
  }
  tag += '"';
}

}  // namespace

std::string BuildTagText(std::string_view tagName, const std::vector<AttributeRow>& rows,
                         std::string_view checkQuoteArgs) {
  std::string tag = "<" + std::string(tagName);
  if (rows.empty()) return tag + ">";
  const html::RestPlacement rest = html::PlaceRest(TrimSpaces(rows.back().value));
  if (rest.first) tag += ' ' + rest.text;
  for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
    const std::string& name = rows[r].name;
    const std::string_view value = TrimSpaces(rows[r].value);
    if (value.empty()) continue;
    tag += ' ';
    tag += name;
    if (!name.ends_with('=')) continue;  // a flag is its name alone
    const std::string_view bareName = std::string_view(name).substr(0, name.size() - 1);
    AppendValue(tag, value, html::ValueNeedsQuotes(value) || NameListContains(checkQuoteArgs, bareName));
  }
  if (!rest.first && !rest.text.empty()) tag += ' ' + rest.text;
  return tag + ">";
}

std::optional<long> LocateScannedTag(std::string_view text, long tagStart, std::string_view tagText,
                                     long lengthChange, long caret) {
  const bool editBefore = lengthChange != 0 && caret <= tagStart - 1 + lengthChange;
  const long start = editBefore ? tagStart + lengthChange : tagStart;
  if (start < 1 || static_cast<std::size_t>(start - 1) > text.size()) return std::nullopt;
  if (text.substr(static_cast<std::size_t>(start - 1), tagText.size()) != tagText) return std::nullopt;
  return start;
}

TagRewrite PlanTagRewrite(std::string_view text, long tagStart, long tagLength,
                          std::string_view replacement) {
  const auto clamp = [&](long offset) {
    return static_cast<std::size_t>(std::clamp<long>(offset, 0, static_cast<long>(text.size())));
  };
  TagRewrite plan;
  plan.start = clamp(tagStart - 1);
  // A tag that runs to the end of the text without ">" ends there.
  plan.length = clamp(tagStart - 1 + tagLength) - plan.start;
  const std::size_t behind = plan.start + replacement.size();
  const std::size_t next = plan.start + plan.length;  // what follows, in the old text
  plan.caret = static_cast<long>(next < text.size() && text[next] == '<' ? behind + 1 : behind);
  return plan;
}

TagApply PlanApplyTag(std::string_view text, std::string_view tagName, long tagStart, long tagLength,
                      const std::vector<AttributeRow>& rows, bool apply, std::string_view checkQuoteArgs) {
  TagApply result;
  if (apply) result.replacement = BuildTagText(tagName, rows, checkQuoteArgs);
  result.place = PlanTagRewrite(text, tagStart, tagLength, result.replacement);
  return result;
}

}  // namespace tavel
