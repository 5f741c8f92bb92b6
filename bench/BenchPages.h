#pragma once
// The pages the benchmarks work on: the sample page and the shipped
// templates, real pages written by hand, repeated until the page is as big
// as a benchmark needs.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bench {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The real pages we ship, repeated until the page has about `bytes` bytes.
inline std::string BigPage(std::size_t bytes) {
  std::string pages = ReadFile(TAVELLINE_DOCS "/sample-page.htm");
  for (const auto& entry : std::filesystem::directory_iterator(TAVELLINE_DATA "/tavel/Template")) {
    pages += ReadFile(entry.path());
  }
  std::string page;
  page.reserve(bytes + pages.size());
  while (page.size() < bytes) page += pages;
  return page;
}

// A page of the real-page corpus that bench/corpus.sh builds (page-10mb.htm,
// page-50mb.htm, ...), from the folder TAVELLINE_BENCH_CORPUS names or else
// build/bench-corpus; without the corpus, the shipped pages repeated to
// fallbackBytes.
inline std::string CorpusPage(const char* name, std::size_t fallbackBytes) {
  const char* folder = std::getenv("TAVELLINE_BENCH_CORPUS");
  const std::filesystem::path path =
      std::filesystem::path(folder != nullptr ? folder : TAVELLINE_BENCH_CORPUS) / name;
  if (std::filesystem::is_regular_file(path)) return ReadFile(path);
  return BigPage(fallbackBytes);
}

}  // namespace bench
