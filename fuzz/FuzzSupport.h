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

#include "html/TagSyntax.h"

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

// True when rest (a tag's undeclared attributes, as a program keeps them)
// holds an attribute of the declared name (with or without its "=") again,
// of either kind: the tag holds that attribute twice, and only the first
// one is read, so Apply may give the other its place. A rest that begins
// with "=" is written first, before the declared attributes, so there any
// mention of the name counts.
inline bool RestNamesAgain(std::string_view rest, std::string_view declared) {
  const auto upper = [](std::string_view text) {
    std::string upperText(text);
    for (char& c : upperText) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return upperText;
  };
  const std::string name = upper(declared.substr(0, declared.find('=')));
  if (name.empty()) return false;
  const std::string text = " " + upper(rest);
  if (html::TrimTagBlanks(rest).starts_with('=')) return text.find(name) != std::string::npos;
  return html::FindAttributeName(text, name + "=", true) != std::string::npos ||
         html::FindAttributeName(text, name, false) != std::string::npos;
}

// A tag read as a browser's tokenizer reads a start tag, for tags whose
// reading the programs set out to keep: the name, then attributes, each a
// name alone (a flag) or a name, "=" and a value, unquoted or in single or
// double quotes. Blanks and line breaks separate attributes and may stand
// on either side of "="; a ">" inside quotes does not end the tag; an "="
// where a name begins begins one; a name may follow a closing quote at once.
// Names are upper-cased (ASCII), values trimmed of spaces (as Apply trims
// them); a flag's value is "\1".
struct ReferenceTag {
  std::size_t length = 0;  // from "<" through ">"
  std::map<std::string, std::string> attributes;
};

// The tag whose "<" is at text[open], or nothing when it falls outside what
// the programs keep: an end tag, a comment or declaration, unterminated, a
// "/" outside values (self-closing is not modelled), a "<" outside quotes
// (the programs take it for the start of the next tag), a form feed or NUL,
// an attribute given twice, a value that is empty once trimmed (Apply drops
// it), or a value holding a quote (Apply rewrites those quotes).
inline std::optional<ReferenceTag> ReadReferenceTag(std::string_view text, std::size_t open) {
  const auto upper = [](std::string_view name) {
    std::string upperName(name);
    for (char& c : upperName) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return upperName;
  };
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  // A "<" ends a name or an unquoted value here only so that it can be
  // refused below.
  const auto ends = [&](char c) { return blank(c) || c == '>' || c == '/' || c == '<'; };
  std::size_t at = open + 1;
  if (at >= text.size() || text[at] == '/' || text[at] == '!' || text[at] == '?') return std::nullopt;
  const std::size_t nameStart = at;
  while (at < text.size() && !ends(text[at])) ++at;
  if (at == nameStart) return std::nullopt;
  ReferenceTag tag;
  while (true) {
    while (at < text.size() && blank(text[at])) ++at;
    if (at >= text.size() || text[at] == '/' || text[at] == '<') return std::nullopt;
    if (text[at] == '>') break;
    const std::size_t attributeStart = at++;  // the first character may be "="
    while (at < text.size() && !ends(text[at]) && text[at] != '=') ++at;
    std::string name = upper(text.substr(attributeStart, at - attributeStart));
    std::size_t behindName = at;
    while (behindName < text.size() && blank(text[behindName])) ++behindName;
    std::string value = "\1";
    if (behindName < text.size() && text[behindName] == '=') {
      at = behindName + 1;
      while (at < text.size() && blank(text[at])) ++at;
      if (at >= text.size()) return std::nullopt;
      if (text[at] == '"' || text[at] == '\'') {
        const char quote = text[at];
        const std::size_t close = text.find(quote, at + 1);
        if (close == std::string_view::npos) return std::nullopt;
        value = std::string(text.substr(at + 1, close - at - 1));
        at = close + 1;
      } else {
        const std::size_t valueStart = at;
        while (at < text.size() && !blank(text[at]) && text[at] != '>' && text[at] != '<') ++at;
        value = std::string(text.substr(valueStart, at - valueStart));
      }
      if (value.find_first_of("\"'") != std::string::npos) return std::nullopt;
      const std::size_t first = value.find_first_not_of(' ');
      if (first == std::string::npos) return std::nullopt;
      value = value.substr(first, value.find_last_not_of(' ') - first + 1);
    }
    if (!tag.attributes.emplace(std::move(name), std::move(value)).second) return std::nullopt;
  }
  const std::string_view whole = text.substr(open, at + 1 - open);
  if (whole.find_first_of(std::string_view("\f\0", 2)) != std::string_view::npos) return std::nullopt;
  tag.length = whole.size();
  return tag;
}

}  // namespace fuzz
