#pragma once
// Small text rules TavelOne's logic units share. Only the space character
// counts as blank here: tabs and line breaks are text.

#include <string_view>

namespace tavelone {

// text without its leading and trailing spaces.
constexpr std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace tavelone
