#include "tavel/inspector/ElementPath.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/CodePage.h"
#include "platform/TagSyntax.h"
#include "tavel/definitions/Definitions.h"

namespace tavel {
namespace {

constexpr std::size_t kMaxEntries = 65535;

struct Entry {
  std::size_t offset = 0;  // of the tag's "<"
  std::string_view text;   // "<" + content + ">"
  std::string_view name;   // content up to its first blank
};

bool IsEndTag(const Entry& entry) { return entry.name.starts_with('/'); }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && platform::UpperAnsi(a) == platform::UpperAnsi(b);
}

ScannedTag Scanned(const Entry& entry) {
  return {static_cast<long>(entry.offset), static_cast<long>(entry.text.size())};
}

// The tracked tags that end before offset limit of text and are still open
// there, and the end tags of tracked names that close nothing, outermost
// first. Views into text. A tag still open at limit (its ">" outside quoted
// values is not before it) is not looked at.
// visit(entry, role, opener) sees every tag; returning false ends the scan.
// *capped tells whether the scan stopped at a full path.
template <typename Visit>
std::vector<Entry> ScanElements(std::string_view text, std::size_t limit, std::string_view checkFinishTags,
                                Visit&& visit, bool* capped) {
  *capped = false;
  std::vector<Entry> stack;
  const NameSet tracked(checkFinishTags);
  std::size_t at = 0;
  while (true) {
    const std::size_t open = text.find('<', at);
    if (open == std::string_view::npos || open >= limit) break;
    if (text.substr(open + 1, 3) == "!--") {
      const std::size_t close = text.find("-->", open + 4);
      // A comment not ended before limit hides everything after it.
      if (close == std::string_view::npos || close + 3 > limit) break;
      at = close + 1;
      continue;
    }
    const std::size_t close = platform::FindOutsideValues(text, open + 1, ">");
    if (close == std::string_view::npos || close >= limit) break;
    const std::string_view content = text.substr(open + 1, close - open - 1);
    at = close + 1;
    const Entry entry{open, text.substr(open, close - open + 1), platform::TagNameOf(content)};

    TagRole role = TagRole::Other;
    // End tags are matched first, so that a list which also names "/b"
    // cannot make an inserted "</b>" open an element: fixing would then
    // insert it again on every pass.
    if (IsEndTag(entry) && tracked.Contains(entry.name.substr(1))) {
      if (!stack.empty() && SameName(stack.back().name, entry.name.substr(1))) {
        role = TagRole::Closes;
      } else {
        role = TagRole::ClosesNothing;
      }
    } else if (tracked.Contains(entry.name)) {
      role = TagRole::Opens;
    }
    if (role == TagRole::Closes) {
      if (!visit(entry, role, &stack.back())) break;
      stack.pop_back();
      continue;
    }
    // A full stack ends the scan rather than dropping or misplacing entries.
    if (role != TagRole::Other && stack.size() == kMaxEntries) {
      *capped = true;
      break;
    }
    if (!visit(entry, role, nullptr)) break;
    if (role != TagRole::Other) stack.push_back(entry);
  }
  return stack;
}

// Where an element is followed on the path by an end tag or by the same
// element opened again, it was left open: its end tag goes just before the
// next entry. Returns the offsets and the names as written, ascending.
std::vector<std::pair<std::size_t, std::string_view>> MissingEndTags(const std::vector<Entry>& stack) {
  std::vector<std::pair<std::size_t, std::string_view>> inserts;
  for (std::size_t k = 0; k + 1 < stack.size(); ++k) {
    const Entry& entry = stack[k];
    const Entry& next = stack[k + 1];
    if (!IsEndTag(entry) && (IsEndTag(next) || SameName(next.name, entry.name))) {
      inserts.emplace_back(next.offset, entry.name);
    }
  }
  return inserts;
}

std::string WithEndTags(std::string_view text,
                        const std::vector<std::pair<std::size_t, std::string_view>>& inserts) {
  std::size_t size = text.size();
  for (const auto& insert : inserts) size += insert.second.size() + 3;
  std::string fixed;
  fixed.reserve(size);
  std::size_t copied = 0;
  for (const auto& [offset, name] : inserts) {
    fixed.append(text.substr(copied, offset - copied));
    fixed.append("</").append(name).append(">");
    copied = offset;
  }
  fixed.append(text.substr(copied));
  return fixed;
}

bool VisitAll(const Entry&, TagRole, const Entry*) { return true; }

ElementScan MakeResult(const std::vector<Entry>& stack) {
  ElementScan result;
  result.entries.reserve(stack.size());
  for (const Entry& entry : stack) {
    result.entries.push_back({std::string(entry.text), static_cast<long>(entry.offset + 1)});
  }
  const auto firstEnd = std::find_if(stack.begin(), stack.end(), IsEndTag);
  if (firstEnd != stack.end()) {
    result.selectedRow = static_cast<int>(firstEnd - stack.begin());
  } else {
    result.selectedRow = static_cast<int>(stack.size()) - 1;
  }
  return result;
}

}  // namespace

void WalkElements(std::string_view text, std::string_view checkFinishTags,
                  const std::function<bool(const ScannedTag&, TagRole, const ScannedTag*)>& visit) {
  bool capped = false;
  ScanElements(
      text, text.size(), checkFinishTags,
      [&](const Entry& entry, TagRole role, const Entry* opener) {
        if (opener == nullptr) return visit(Scanned(entry), role, nullptr);
        const ScannedTag openerTag = Scanned(*opener);
        return visit(Scanned(entry), role, &openerTag);
      },
      &capped);
}

ElementScan ElementPathBeforeCaret(std::string_view text, long caret, std::string_view checkFinishTags) {
  const auto end = static_cast<std::size_t>(std::clamp<long>(caret, 0, static_cast<long>(text.size())));
  bool capped = false;
  // Only the text before the caret is read, as the whole-text check reads a
  // page cut there.
  ElementScan result = MakeResult(ScanElements(text.substr(0, end), end, checkFinishTags, VisitAll, &capped));
  result.text = text;
  result.capped = capped;
  return result;
}

ElementScan CheckElements(std::string_view text, std::string_view checkFinishTags, bool fix) {
  std::string working(text);
  int fixes = 0;
  bool capped = false;
  std::vector<Entry> stack = ScanElements(working, working.size(), checkFinishTags, VisitAll, &capped);
  // Each pass closes the elements it finds left open; a closed element may
  // reveal another one further out, so passes repeat until nothing changes.
  // A path cut at the cap does not show what is open beyond it: the next
  // entries would look like elements opened again and get end tags that
  // correct nesting does not need, so such a scan fixes nothing.
  while (fix && !capped) {
    const auto inserts = MissingEndTags(stack);
    if (inserts.empty()) break;
    std::string fixed = WithEndTags(working, inserts);
    bool fixedCapped = false;
    std::vector<Entry> next = ScanElements(fixed, fixed.size(), checkFinishTags, VisitAll, &fixedCapped);
    if (fixedCapped) break;  // keep the last text whose scan was whole
    working = std::move(fixed);
    stack = std::move(next);
    fixes += static_cast<int>(inserts.size());
  }
  ElementScan result = MakeResult(stack);
  result.text = std::move(working);
  result.fixes = fixes;
  result.capped = capped;
  return result;
}

}  // namespace tavel
