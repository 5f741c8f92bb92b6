#include "html/ChangedSpan.h"

#include <algorithm>
#include <cstring>

namespace html {
namespace {

// Pages are compared a block at a time with memcmp, which is many times
// faster than a byte loop on a page of megabytes; only the block that
// differs is walked byte by byte.
constexpr std::size_t kBlock = 4096;

std::size_t SharedStart(const char* a, const char* b, std::size_t limit) {
  std::size_t at = 0;
  while (limit - at >= kBlock && std::memcmp(a + at, b + at, kBlock) == 0) at += kBlock;
  while (at < limit && a[at] == b[at]) ++at;
  return at;
}

// a and b point one past the last byte; the bytes before them are compared.
std::size_t SharedEnd(const char* a, const char* b, std::size_t limit) {
  std::size_t back = 0;
  while (limit - back >= kBlock && std::memcmp(a - back - kBlock, b - back - kBlock, kBlock) == 0) back += kBlock;
  while (back < limit && a[-1 - static_cast<std::ptrdiff_t>(back)] == b[-1 - static_cast<std::ptrdiff_t>(back)]) {
    ++back;
  }
  return back;
}

}  // namespace

SpanChange DifferingSpan(std::string_view before, std::string_view after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  const std::size_t start = SharedStart(before.data(), after.data(), shorter);
  const std::size_t tail =
      SharedEnd(before.data() + before.size(), after.data() + after.size(), shorter - start);
  return {start, before.size() - start - tail, after.size() - start - tail};
}

}  // namespace html
