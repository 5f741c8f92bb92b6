#pragma once
// What the fuzz targets share: a property check that ends the run with a
// message (libFuzzer then keeps the input as a finding), the shipped
// definition files the pages are looked up in, and the small text helpers
// the properties are stated with.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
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

}  // namespace fuzz
