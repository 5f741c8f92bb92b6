#include "tavel/tools/TagNames.h"

#include <algorithm>

#include "html/CodePage.h"
#include "html/TagSyntax.h"

namespace tavel {

std::string_view TagNameView(std::string_view text, bool lastTag) {
  if (lastTag) {
    const std::size_t open = text.rfind('<');
    if (open != std::string_view::npos) text.remove_prefix(open + 1);
  } else if (text.starts_with('<')) {
    text.remove_prefix(1);
  }
  // Up to the first blank, then up to the first ">": the first of either.
  std::size_t end = 0;
  while (end < text.size() && !html::IsTagBlank(text[end]) && text[end] != '>') ++end;
  return text.substr(0, end);
}

std::string GetTagName(std::string_view text, bool lastTag) { return std::string(TagNameView(text, lastTag)); }

namespace {

// name is stored lower-cased; text is compared a byte at a time, without a
// lower-cased copy.
bool StartsWithLower(std::string_view text, std::string_view name) {
  if (text.size() < name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (html::LowerAnsiChar(text[i]) != name[i]) return false;
  }
  return true;
}

}  // namespace

bool IsStyleTag(std::string_view text, const std::vector<std::string>& unformattedTags) {
  for (const std::string& name : unformattedTags) {
    if (name.empty()) continue;
    if (StartsWithLower(text, name)) return true;
    if (text.size() > name.size() && text.front() == '/' && StartsWithLower(text.substr(1), name)) return true;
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

namespace {

// Tag names are ASCII: only A-Z fold, so the bytes of a UTF-8 page never
// match a name by accident.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool IsUnformattedName(std::string_view name, const std::vector<std::string>& unformattedTags) {
  return std::any_of(unformattedTags.begin(), unformattedTags.end(),
                     [&](const std::string& tag) { return SameLetters(name, tag); });
}

std::size_t UnformattedContentEnd(std::string_view text, std::size_t from, std::string_view name) {
  for (std::size_t at = text.find("</", from); at != std::string_view::npos; at = text.find("</", at + 2)) {
    const std::size_t behind = at + 2 + name.size();
    if (behind >= text.size()) break;
    const char next = text[behind];
    if ((html::IsTagBlank(next) || next == '/' || next == '>') &&
        SameLetters(text.substr(at + 2, name.size()), name)) {
      return at;
    }
  }
  return text.size();
}

}  // namespace tavel
