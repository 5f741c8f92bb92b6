#pragma once
// What the fuzz targets share: a property check that ends the run with a
// message (libFuzzer then keeps the input as a finding), the shipped
// definition files the pages are looked up in, and the small text helpers
// the properties are stated with.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condition)                                                          \
  do {                                                                                 \
    if (!(condition)) ::fuzz::PropertyFailed(#condition, __FILE__, __LINE__);          \
  } while (false)

namespace fuzz {

[[noreturn]] inline void PropertyFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, condition);
  std::abort();
}

// A file of the repository's data folder, read whole; the run stops when it
// is missing, since every finding would be a false one.
inline std::string DataFile(const std::string& relativePath) {
  std::ifstream in(std::string(TAVELLINE_DATA) + "/" + relativePath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "fuzz: cannot read %s/%s\n", TAVELLINE_DATA, relativePath.c_str());
    std::abort();
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// text without any of the bytes in drop.
inline std::string Without(std::string_view text, std::string_view drop) {
  std::string kept;
  kept.reserve(text.size());
  for (const char c : text) {
    if (drop.find(c) == std::string_view::npos) kept += c;
  }
  return kept;
}

// True when text holds the bytes of pattern in order, maybe with others
// between them.
inline bool IsSubsequence(std::string_view pattern, std::string_view text) {
  std::size_t p = 0;
  for (std::size_t t = 0; t < text.size() && p < pattern.size(); ++t) {
    if (text[t] == pattern[p]) ++p;
  }
  return p == pattern.size();
}

// A tag read as a browser reads it, for tags simple enough that every
// reading agrees: the name, then attributes separated by spaces, each a
// name alone (a flag) or name=value with the value unquoted or in single or
// double quotes; a ">" inside quotes does not end the tag. Names are
// upper-cased (ASCII), values trimmed of spaces; a flag's value is "\1".
struct ReferenceTag {
  std::size_t length = 0;  // from "<" through ">"
  std::map<std::string, std::string> attributes;
};

// The tag whose "<" is at text[open], or nothing when it is not that simple:
// unterminated, holding TABs or line breaks, a quote where none belongs, an
// attribute given twice, or an empty value.
inline std::optional<ReferenceTag> ReadReferenceTag(std::string_view text, std::size_t open) {
  const auto upper = [](std::string_view name) {
    std::string upperName(name);
    for (char& c : upperName) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return upperName;
  };
  const auto plain = [](char c) { return c != ' ' && c != '=' && c != '"' && c != '\'' && c != '>' && c != '<'; };
  std::size_t at = open + 1;
  const std::size_t nameStart = at;
  while (at < text.size() && plain(text[at]) && text[at] != '/' && text[at] != '!') ++at;
  if (at == nameStart) return std::nullopt;
  ReferenceTag tag;
  while (true) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) return std::nullopt;
    if (text[at] == '>') break;
    const std::size_t attributeStart = at;
    while (at < text.size() && plain(text[at])) ++at;
    if (at == attributeStart || at >= text.size()) return std::nullopt;
    std::string name = upper(text.substr(attributeStart, at - attributeStart));
    std::string value = "\1";
    if (text[at] == '=') {
      ++at;
      if (at >= text.size()) return std::nullopt;
      if (text[at] == '"' || text[at] == '\'') {
        const char quote = text[at];
        const std::size_t close = text.find(quote, at + 1);
        if (close == std::string_view::npos) return std::nullopt;
        value = std::string(text.substr(at + 1, close - at - 1));
        at = close + 1;
        if (at >= text.size() || (text[at] != ' ' && text[at] != '>')) return std::nullopt;
        if (value.find_first_of("\"'") != std::string::npos) return std::nullopt;
      } else {
        const std::size_t valueStart = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '>') {
          if (text[at] == '"' || text[at] == '\'' || text[at] == '<') return std::nullopt;
          ++at;
        }
        value = std::string(text.substr(valueStart, at - valueStart));
      }
      const std::size_t first = value.find_first_not_of(' ');
      if (first == std::string::npos) return std::nullopt;
      value = value.substr(first, value.find_last_not_of(' ') - first + 1);
    }
    if (!tag.attributes.emplace(std::move(name), std::move(value)).second) return std::nullopt;
  }
  const std::string_view whole = text.substr(open, at + 1 - open);
  if (whole.find_first_of("\t\r\n") != std::string_view::npos) return std::nullopt;
  tag.length = whole.size();
  return tag;
}

}  // namespace fuzz
