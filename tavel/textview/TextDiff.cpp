#include "tavel/textview/TextDiff.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tavel {
namespace {

void Append(std::vector<MatchingRun>& runs, MatchingRun run) {
  if (run.length == 0) return;
  if (!runs.empty()) {
    MatchingRun& last = runs.back();
    if (last.beforeStart + last.length == run.beforeStart &&
        last.afterStart + last.length == run.afterStart) {
      last.length += run.length;
      return;
    }
  }
  runs.push_back(run);
}

// The furthest point reached on each diagonal after d edits, for the
// diagonals -d, -d+2, ..., d.
using Frontier = std::vector<std::int32_t>;

std::int32_t At(const Frontier& frontier, long d, long k) {
  return frontier[static_cast<std::size_t>((k + d) / 2)];
}

// The matching runs of a shortest edit script between a and b (which differ
// at both ends), in order, or nothing when the search exceeds workLimit.
std::vector<MatchingRun> ShortestEditRuns(std::string_view a, std::string_view b,
                                          std::size_t workLimit) {
  const long n = static_cast<long>(a.size());
  const long m = static_cast<long>(b.size());
  if (n == 0 || m == 0) return {};
  if (n + m > std::numeric_limits<std::int32_t>::max()) return {};

  std::vector<Frontier> trace;
  std::size_t work = 0;
  long found = -1;
  for (long d = 0; d <= n + m && found < 0; ++d) {
    Frontier frontier(static_cast<std::size_t>(d + 1));
    work += frontier.size();
    for (long k = -d; k <= d; k += 2) {
      long x = 0;
      if (d > 0) {
        const Frontier& previous = trace.back();
        const bool down = k == -d || (k != d && At(previous, d - 1, k - 1) < At(previous, d - 1, k + 1));
        x = down ? At(previous, d - 1, k + 1) : At(previous, d - 1, k - 1) + 1;
      }
      long y = x - k;
      const long start = x;
      while (x < n && y < m && a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(y)]) {
        ++x;
        ++y;
      }
      work += static_cast<std::size_t>(x - start) + 1;
      frontier[static_cast<std::size_t>((k + d) / 2)] = static_cast<std::int32_t>(x);
      if (x >= n && y >= m) {
        found = d;
        break;
      }
    }
    trace.push_back(std::move(frontier));
    if (found < 0 && work > workLimit) return {};
  }

  std::vector<MatchingRun> reversed;
  long x = n;
  long y = m;
  for (long d = found; d > 0; --d) {
    const long k = x - y;
    const Frontier& previous = trace[static_cast<std::size_t>(d - 1)];
    const bool down = k == -d || (k != d && At(previous, d - 1, k - 1) < At(previous, d - 1, k + 1));
    const long previousK = down ? k + 1 : k - 1;
    const long previousX = At(previous, d - 1, previousK);
    const long snakeX = down ? previousX : previousX + 1;
    if (x > snakeX) {
      reversed.push_back({static_cast<std::size_t>(snakeX), static_cast<std::size_t>(snakeX - k),
                          static_cast<std::size_t>(x - snakeX)});
    }
    x = previousX;
    y = previousX - previousK;
  }
  if (x > 0) reversed.push_back({0, 0, static_cast<std::size_t>(x)});
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}

}  // namespace

std::vector<MatchingRun> MatchingRuns(std::string_view before, std::string_view after,
                                      std::size_t workLimit) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }

  std::vector<MatchingRun> runs;
  Append(runs, {0, 0, prefix});
  const std::string_view middleBefore = before.substr(prefix, before.size() - prefix - suffix);
  const std::string_view middleAfter = after.substr(prefix, after.size() - prefix - suffix);
  for (const MatchingRun& run : ShortestEditRuns(middleBefore, middleAfter, workLimit)) {
    Append(runs, {run.beforeStart + prefix, run.afterStart + prefix, run.length});
  }
  Append(runs, {before.size() - suffix, after.size() - suffix, suffix});
  return runs;
}

std::vector<MatchingRun> WholeCharacterRuns(std::vector<MatchingRun> runs, std::string_view before,
                                            std::string_view after, html::Encoding encoding) {
  if (encoding == html::Encoding::Western) return runs;
  const auto boundary = [encoding](std::string_view text, std::size_t pos) {
    return html::CharacterStart(text, pos, encoding) == pos;
  };
  std::vector<MatchingRun> whole;
  whole.reserve(runs.size());
  for (MatchingRun run : runs) {
    while (run.length > 0 && !(boundary(before, run.beforeStart) && boundary(after, run.afterStart))) {
      ++run.beforeStart;
      ++run.afterStart;
      --run.length;
    }
    while (run.length > 0 &&
           !(boundary(before, run.beforeStart + run.length) && boundary(after, run.afterStart + run.length))) {
      --run.length;
    }
    if (run.length > 0) whole.push_back(run);
  }
  return whole;
}

}  // namespace tavel
