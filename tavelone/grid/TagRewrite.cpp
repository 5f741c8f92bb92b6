#include "tavelone/grid/TagRewrite.h"

#include <algorithm>

#include "html/TagSyntax.h"
#include "tavelone/grid/TagParse.h"
#include "tavelone/shell/TextRules.h"

namespace tavelone {
namespace {

// The decimal number a text begins with, or 0.
long LeadingNumber(std::string_view text) {
  long value = 0;
  for (const char c : TrimSpaces(text)) {
    if (c < '0' || c > '9' || value > 100000000000L) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

Span ParseSpan(std::string_view text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return {};
  Span span{LeadingNumber(text.substr(0, dash)), LeadingNumber(text.substr(dash + 1))};
  if (span.start < 1) return {};
  return span;
}

std::string_view SpanText(std::string_view text, const Span& span) {
  if (span.start < 1) return {};
  const std::size_t from = std::min(static_cast<std::size_t>(span.start - 1), text.size());
  return text.substr(from, static_cast<std::size_t>(span.length));
}

std::string BuildTag(const std::vector<std::string>& cells) {
  const std::size_t rows = cells.size() / 2;
  if (rows == 0) return std::string();
  std::string tag = "<" + cells[0];
  const html::RestPlacement rest = html::PlaceRest(TrimSpaces(cells[2 * rows - 1]));
  if (rest.first) tag += " " + rest.text;
  for (std::size_t r = 1; r + 1 < rows; ++r) {
    const std::string& name = cells[2 * r];
    // Quotes become spaces before the trim, so that a value never gains
    // blank ends which the next Apply would trim away.
    std::string unquoted = cells[2 * r + 1];
    std::replace(unquoted.begin(), unquoted.end(), '"', ' ');
    const std::string value(TrimSpaces(unquoted));
    if (value.empty()) continue;
    tag += " " + name;
    if (name.find('=') == std::string::npos) continue;
    // Besides a value with a space, one that unquoted could end the tag
    // early or read back cut (such as the marker ">" of a kind the
    // definitions do not know) is quoted.
    tag += html::ValueNeedsQuotes(value) ? "\"" + value + "\"" : value;
  }
  if (!rest.first && !rest.text.empty()) tag += " " + rest.text;
  return tag + ">";
}

Replacement PlanReplacement(std::string_view text, const Span& span, std::string_view newText) {
  Replacement replacement;
  replacement.from = std::min(static_cast<std::size_t>(span.start - 1), text.size());
  replacement.count = SpanText(text, span).size();
  const std::size_t end = replacement.from + newText.size();
  const std::size_t next = replacement.from + replacement.count;  // the byte that will follow the new text
  const bool tagFollows = next < text.size() && text[next] == '<';
  replacement.caret = static_cast<long>(tagFollows ? end + 1 : end);
  return replacement;
}

std::string EndTagFor(std::string_view entry) {
  if (entry.starts_with("</")) return std::string();
  const std::string_view name = html::TagNameOf(entry.substr(entry.empty() ? 0 : 1));
  return "</" + std::string(name.substr(0, name.find('>'))) + ">";
}

long OpenTagEntryPosition(std::string_view entry) {
  return entry.size() > kOpenTagEntryWidth ? LeadingNumber(entry.substr(kOpenTagEntryWidth)) : 0;
}

std::string_view OpenTagEntryTag(std::string_view entry) {
  std::string_view tag = entry.substr(0, kOpenTagEntryWidth);
  const std::size_t last = tag.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : tag.substr(0, last + 1);
}

TextSelection OpenTagSelection(std::string_view text, long position) {
  const std::size_t from = std::min(static_cast<std::size_t>(std::max(position, 1L) - 1), text.size());
  const std::size_t close = html::FindOutsideValues(text, from + 1, ">");
  if (close == std::string_view::npos) return {static_cast<long>(from), 0};
  return {static_cast<long>(from), static_cast<long>(close - from + 1)};
}

}  // namespace tavelone
