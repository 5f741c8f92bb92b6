#pragma once
// Which parts of an edited text were left as they were. The text view uses
// it to write back only what the user changed: every stretch that matches
// keeps its original source bytes, and only the rest is encoded anew.

#include <cstddef>
#include <string_view>
#include <vector>

#include "html/Encoding.h"

namespace tavel {

// A run of length bytes that stands at before[beforeStart] and, unchanged,
// at after[afterStart].
struct MatchingRun {
  std::size_t beforeStart;
  std::size_t afterStart;
  std::size_t length;

  bool operator==(const MatchingRun&) const = default;
};

// The runs a shortest edit turns before into after, in order, none empty and
// no two adjacent. The common beginning and end always match; between them
// the search gives up after about workLimit steps and then counts the middle
// as replaced whole, so a huge rewrite never stalls the program.
std::vector<MatchingRun> MatchingRuns(std::string_view before, std::string_view after,
                                      std::size_t workLimit = 5'000'000);

// runs (of before and after) cut to whole characters of encoding: no run
// starts or ends inside a multi-byte character of either text, so a
// character the edit changed in any byte counts as changed whole. Runs cut
// to nothing are left out.
std::vector<MatchingRun> WholeCharacterRuns(std::vector<MatchingRun> runs, std::string_view before,
                                            std::string_view after, html::Encoding encoding);

}  // namespace tavel
