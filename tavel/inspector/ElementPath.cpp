#include "tavel/inspector/ElementPath.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

#include "html/CodePage.h"
#include "html/TagSyntax.h"
#include "tavel/definitions/Definitions.h"

namespace tavel {
namespace {

constexpr std::size_t kMaxEntries = 65535;

struct Entry {
  std::size_t offset = 0;  // of the tag's "<"
  std::string_view text;   // "<" + content + ">"
  std::string_view name;   // content up to its first blank
  // An end tag of a tracked name: it closes the element on top of the path
  // when that has its name, and goes on the path itself otherwise.
  bool closes = false;
};

bool IsEndTag(const Entry& entry) { return entry.name.starts_with('/'); }

bool ClosesTop(const Entry& top, const Entry& tag) {
  return tag.closes && html::EqualUpperAnsi(top.name, tag.name.substr(1));
}

// Where an element is followed on the path by an end tag or by the same
// element opened again, it was left open: its end tag belongs just before
// the next entry.
bool LeftOpenBefore(const Entry& entry, const Entry& next) {
  return !IsEndTag(entry) && (IsEndTag(next) || html::EqualUpperAnsi(next.name, entry.name));
}

ScannedTag Scanned(const Entry& entry) {
  return {static_cast<long>(entry.offset), static_cast<long>(entry.text.size())};
}

// Calls visit(entry, tracked) for every tag that ends before offset limit
// of text, in order, until visit returns false; tracked tells whether the
// tag goes on the path or may close an element on it. A tag still open at
// limit (its ">" outside quoted values is not before it) is not looked
// at.
// The scan may begin at any offset where an earlier scan of the same text
// stood after a tag: what follows depends only on the text from there.
template <typename Visit>
void ForEachTag(std::string_view text, std::size_t from, std::size_t limit, const NameSet& tracked, Visit&& visit) {
  std::size_t at = from;
  while (true) {
    const std::size_t open = text.find('<', at);
    if (open == std::string_view::npos || open >= limit) return;
    if (html::OpensComment(text, open)) {
      const std::size_t end = html::CommentEnd(text, open);
      // A comment not ended before limit hides everything after it.
      if (end == std::string_view::npos || end > limit) return;
      at = end;
      continue;
    }
    const std::size_t close = html::FindOutsideValues(text, open + 1, ">");
    if (close == std::string_view::npos || close >= limit) return;
    const std::string_view content = text.substr(open + 1, close - open - 1);
    at = close + 1;
    Entry entry{open, text.substr(open, close - open + 1), html::TagNameOf(content)};
    // End tags are matched first, so that a list which also names "/b"
    // cannot make an inserted "</b>" open an element: fixing would then
    // insert it again on every pass.
    entry.closes = IsEndTag(entry) && tracked.Contains(entry.name.substr(1));
    if (!visit(entry, entry.closes || tracked.Contains(entry.name))) return;
  }
}

// The path through text[0, limit): the tracked tags still open and the end
// tags of tracked names that close nothing, outermost first, as views into
// text.
// visit(entry, role, opener) sees every tag; returning false ends the scan.
// *capped tells whether the scan stopped at a full path.
template <typename Visit>
std::vector<Entry> ScanElements(std::string_view text, std::size_t limit, std::string_view checkFinishTags,
                                bool* capped, Visit&& visit) {
  std::vector<Entry> path;
  *capped = false;
  ForEachTag(text, 0, limit, NameSet(checkFinishTags), [&](const Entry& entry, bool tracked) {
    if (!tracked) return visit(entry, TagRole::Other, nullptr);
    if (!path.empty() && ClosesTop(path.back(), entry)) {
      if (!visit(entry, TagRole::Closes, &path.back())) return false;
      path.pop_back();
      return true;
    }
    // A full path ends the scan rather than dropping or misplacing entries.
    if (path.size() == kMaxEntries) {
      *capped = true;
      return false;
    }
    if (!visit(entry, entry.closes ? TagRole::ClosesNothing : TagRole::Opens, nullptr)) return false;
    path.push_back(entry);
    return true;
  });
  return path;
}

constexpr auto VisitAll = [](const auto&...) { return true; };

ElementScan MakeResult(const std::vector<Entry>& path) {
  ElementScan result;
  result.entries.reserve(path.size());
  for (const Entry& entry : path) {
    result.entries.push_back({std::string(entry.text), static_cast<long>(entry.offset + 1)});
  }
  const auto firstEnd = std::find_if(path.begin(), path.end(), IsEndTag);
  if (firstEnd != path.end()) {
    result.selectedRow = static_cast<int>(firstEnd - path.begin());
  } else {
    result.selectedRow = static_cast<int>(path.size()) - 1;
  }
  return result;
}

// Fixing as a series of passes, each inserting the end tags its path shows
// missing, until a pass finds none. A pass over the text would cost the
// whole page each time, and nested elements left open can need one pass per
// level. So the passes run over the list of tracked tags instead, on a
// persistent path (nodes linked to their parent, never freed) with the
// path's state saved before every tag: a pass resumes from the state right
// before its first insertion, since nothing before that changed. Its
// fixable pairs can only lie at or above that point: pairs below it were on
// the previous path already and had nothing to fix. The text is built once
// at the end.
class EndTagFixer {
 public:
  EndTagFixer(std::string_view text, const NameSet& tracked) : text_(text) {
    ForEachTag(text, 0, text.size(), tracked, [this](const Entry& entry, bool isTracked) {
      if (isTracked) tags_.push_back(entry);
      return true;
    });
    pageTags_ = tags_.size();
    home_.resize(pageTags_);
    for (std::size_t i = 0; i < pageTags_; ++i) home_[i] = i;
    before_.resize(pageTags_);
    stateBefore_.resize(pageTags_);
  }

  // The path of the text as it is; false when it reached its cap.
  bool Scan() { return Run(0, 0, kNone); }

  // One pass; the number of end tags it inserted. A pass whose path would
  // reach the cap inserts nothing: beyond the cap the path cannot tell
  // correct nesting from elements left open.
  int Pass() {
    std::vector<std::pair<std::size_t, std::size_t>> inserts;  // (next entry, entry left open), last first
    for (std::int32_t node = top_; node != kNone && nodes_[node].parent != kNone; node = nodes_[node].parent) {
      const std::size_t next = nodes_[node].tag;
      const std::size_t entry = nodes_[nodes_[node].parent].tag;
      if (home_[next] < from_) break;
      if (LeftOpenBefore(tags_[entry], tags_[next])) inserts.emplace_back(next, entry);
    }
    if (inserts.empty()) return 0;

    // Back to front, so that the places still to fill keep their indexes.
    std::vector<std::pair<std::size_t, std::size_t>> placed;  // (page tag, index in its list)
    for (const auto& [next, entry] : inserts) {
      const std::size_t home = home_[next];
      std::vector<std::size_t>& list = before_[home];
      const std::size_t index =
          next == home ? list.size() : static_cast<std::size_t>(std::find(list.begin(), list.end(), next) - list.begin());
      const std::string& text = insertedTexts_.emplace_back("</" + std::string(tags_[entry].name) + ">");
      tags_.push_back(Entry{0, text, std::string_view(text).substr(1, text.size() - 2), true});
      home_.push_back(home);
      stateBefore_.push_back(stateBefore_[next]);
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), tags_.size() - 1);
      placed.emplace_back(home, index);
    }
    // The lowest insertion, placed last: the pass resumes right before it.
    const std::size_t from = placed.back().first;
    const std::int32_t lastTop = top_;
    if (!Run(from, placed.back().second, stateBefore_[before_[from][placed.back().second]])) {
      for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        before_[it->first].erase(before_[it->first].begin() + static_cast<std::ptrdiff_t>(it->second));
      }
      top_ = lastTop;
      return 0;
    }
    from_ = from;
    return static_cast<int>(inserts.size());
  }

  // The text with every inserted end tag, and the path in it.
  ElementScan Result(bool capped, int fixes) {
    std::vector<std::size_t> offsets(tags_.size());
    std::string fixed;
    if (fixes == 0) {
      fixed = text_;
      for (std::size_t i = 0; i < pageTags_; ++i) offsets[i] = tags_[i].offset;
    } else {
      std::size_t size = text_.size();
      for (std::size_t i = pageTags_; i < tags_.size(); ++i) size += tags_[i].text.size();
      fixed.reserve(size);
      std::size_t copied = 0;
      for (std::size_t i = 0; i < pageTags_; ++i) {
        fixed.append(text_.substr(copied, tags_[i].offset - copied));
        copied = tags_[i].offset;
        for (const std::size_t inserted : before_[i]) {
          offsets[inserted] = fixed.size();
          fixed.append(tags_[inserted].text);
        }
        offsets[i] = fixed.size();
      }
      fixed.append(text_.substr(copied));
    }
    std::vector<Entry> path;
    for (std::int32_t node = top_; node != kNone; node = nodes_[node].parent) {
      Entry entry = tags_[nodes_[node].tag];
      entry.offset = offsets[nodes_[node].tag];
      path.push_back(entry);
    }
    std::reverse(path.begin(), path.end());
    ElementScan result = MakeResult(path);
    result.text = std::move(fixed);
    result.fixes = fixes;
    result.capped = capped;
    return result;
  }

 private:
  static constexpr std::int32_t kNone = -1;
  struct Node {
    std::size_t tag;
    std::int32_t parent;
    std::uint32_t depth;
  };

  // The path from the end tag at index in the list before page tag from on
  // (or from that page tag itself when index is the list's size), starting
  // from top; false when it reached its cap (top_ then holds the path up to
  // there).
  bool Run(std::size_t from, std::size_t index, std::int32_t top) {
    top_ = top;
    for (std::size_t i = from; i < pageTags_; ++i) {
      const std::vector<std::size_t>& list = before_[i];
      for (std::size_t k = i == from ? index : 0; k < list.size(); ++k) {
        stateBefore_[list[k]] = top_;
        if (!Step(list[k])) return false;
      }
      stateBefore_[i] = top_;
      if (!Step(i)) return false;
    }
    return true;
  }

  bool Step(std::size_t tag) {
    if (top_ != kNone && ClosesTop(tags_[nodes_[top_].tag], tags_[tag])) {
      top_ = nodes_[top_].parent;
      return true;
    }
    const std::uint32_t depth = top_ == kNone ? 0 : nodes_[top_].depth;
    if (depth == kMaxEntries) return false;
    nodes_.push_back({tag, top_, depth + 1});
    top_ = static_cast<std::int32_t>(nodes_.size() - 1);
    return true;
  }

  std::string_view text_;
  std::vector<Entry> tags_;  // the page's tracked tags, then the inserted end tags
  std::size_t pageTags_ = 0;
  std::vector<std::size_t> home_;                 // per tag: the page tag it stands before (or is)
  std::vector<std::vector<std::size_t>> before_;  // per page tag: the end tags inserted before it, in order
  std::deque<std::string> insertedTexts_;
  std::vector<Node> nodes_;
  std::vector<std::int32_t> stateBefore_;  // per tag: the path's top just before it
  std::int32_t top_ = kNone;
  std::size_t from_ = 0;  // where the last pass began
};

}  // namespace

ElementCheckpoints::ElementCheckpoints(std::size_t spacing) : spacing_(spacing) { Clear(); }

ElementCheckpoints::~ElementCheckpoints() = default;

void ElementCheckpoints::Clear() {
  states_.assign(1, State{0, kNone, 0, 0});
  nodes_.clear();
  compactAt_ = spacing_;
}

void ElementCheckpoints::TextChangedFrom(std::size_t offset) {
  // A state after a tag was read from the text before it only.
  while (states_.back().at > offset) states_.pop_back();
  nodes_.resize(states_.back().nodes);
}

void ElementCheckpoints::Use(std::string_view checkFinishTags) {
  if (tracked_ && checkFinishTags == list_) return;
  list_ = checkFinishTags;
  tracked_ = std::make_unique<NameSet>(list_);
  Clear();
}

template <typename Visit>
std::int32_t ElementCheckpoints::Run(std::string_view text, std::size_t from, std::size_t limit, bool* capped,
                                     Visit&& visit) {
  const auto next = std::upper_bound(states_.begin(), states_.end(), from,
                                     [](std::size_t offset, const State& state) { return offset < state.at; });
  const State start = *std::prev(next);
  // Only a scan that goes on from the last kept state may keep new ones,
  // so that they stay in order.
  const bool extending = next == states_.end();
  std::int32_t top = start.top;
  const auto depthOf = [&](std::int32_t node) { return node == kNone ? 0u : nodes_[node].depth; };
  std::uint32_t lowest = depthOf(top);  // since the last kept state
  *capped = false;
  const auto nameOf = [&](const Node& node) { return text.substr(node.start + 1, node.nameLength); };
  ForEachTag(text, start.at, limit, *tracked_, [&](const Entry& entry, bool tracked) {
    const std::uint32_t depth = depthOf(top);
    if (!tracked) {
      if (!visit(entry, TagRole::Other, nullptr, depth)) return false;
    } else if (top != kNone && entry.closes &&
               html::EqualUpperAnsi(nameOf(nodes_[top]), entry.name.substr(1))) {
      if (!visit(entry, TagRole::Closes, &nodes_[top], depth)) return false;
      top = nodes_[top].parent;
    } else {
      if (depth == kMaxEntries) {
        *capped = true;
        return false;
      }
      if (!visit(entry, entry.closes ? TagRole::ClosesNothing : TagRole::Opens, nullptr, depth)) return false;
      nodes_.push_back({entry.offset, entry.text.size(), entry.name.size(), top, depth + 1});
      top = static_cast<std::int32_t>(nodes_.size() - 1);
    }
    lowest = std::min(lowest, depthOf(top));
    const std::size_t after = entry.offset + entry.text.size();
    if (extending && after >= states_.back().at + spacing_) {
      states_.back().lowest = lowest;
      states_.push_back({after, top, nodes_.size(), 0});
      lowest = depthOf(top);
      if (nodes_.size() >= compactAt_) {
        Compact();
        top = states_.back().top;
      }
    }
    return true;
  });
  return top;
}

std::optional<ScannedTag> ElementCheckpoints::CloserOf(std::string_view text, std::size_t opener,
                                                       std::string_view checkFinishTags) {
  Use(checkFinishTags);
  std::optional<ScannedTag> closer;
  const auto closes = [&](const Entry& entry, TagRole role, const Node* node) {
    if (role != TagRole::Closes || node->start != opener) return false;
    closer = Scanned(entry);
    return true;
  };
  // From the state before the start tag up to the next state: the tag
  // itself, the depth it opens, and maybe already its end tag.
  const std::size_t before = static_cast<std::size_t>(
      std::upper_bound(states_.begin(), states_.end(), opener,
                       [](std::size_t offset, const State& state) { return offset < state.at; }) -
      states_.begin() - 1);
  std::uint32_t depth = 0;  // the start tag's, once met
  bool atNextState = false;
  bool capped = false;
  Run(text, opener, text.size(), &capped, [&](const Entry& entry, TagRole role, const Node* node, std::uint32_t above) {
    if (depth == 0) {
      if (entry.offset != opener) return true;
      if (role != TagRole::Opens) return false;
      depth = above + 1;
    } else if (closes(entry, role, node)) {
      return false;
    }
    atNextState = before + 1 < states_.size() && entry.offset + entry.text.size() >= states_[before + 1].at;
    return !atNextState;
  });
  nodes_.resize(states_.back().nodes);
  if (!atNextState) return closer;
  // The start tag stays open through every interval between kept states
  // whose path never gets shallower than it; its end tag lies in the first
  // that does, or after the last state.
  std::size_t from = before + 1;
  while (from + 1 < states_.size() && states_[from].lowest >= depth) ++from;
  Run(text, states_[from].at, text.size(), &capped,
      [&](const Entry& entry, TagRole role, const Node* node, std::uint32_t) { return !closes(entry, role, node); });
  nodes_.resize(states_.back().nodes);
  return closer;
}

void ElementCheckpoints::Compact() {
  std::vector<std::int32_t> moved(nodes_.size(), kNone);
  constexpr std::int32_t kKept = -2;
  for (const State& state : states_) {
    for (std::int32_t node = state.top; node != kNone && moved[node] == kNone; node = nodes_[node].parent) {
      moved[node] = kKept;
    }
  }
  // Kept nodes move down in order, so each state's entries still come
  // before the next state's and cutting the stack back still works.
  std::size_t kept = 0;
  auto state = states_.begin();
  for (std::size_t node = 0; node < nodes_.size(); ++node) {
    for (; state != states_.end() && state->nodes == node; ++state) state->nodes = kept;
    if (moved[node] == kNone) continue;
    moved[node] = static_cast<std::int32_t>(kept);
    nodes_[kept] = nodes_[node];
    if (nodes_[kept].parent != kNone) nodes_[kept].parent = moved[nodes_[kept].parent];
    ++kept;
  }
  for (; state != states_.end(); ++state) state->nodes = kept;
  for (State& each : states_) {
    if (each.top != kNone) each.top = moved[each.top];
  }
  nodes_.resize(kept);
  nodes_.shrink_to_fit();
  compactAt_ = 2 * kept + spacing_;
}

ElementScan ElementCheckpoints::PathBeforeCaret(std::string_view text, long caret, std::string_view checkFinishTags) {
  Use(checkFinishTags);
  const auto end = static_cast<std::size_t>(std::clamp<long>(caret, 0, static_cast<long>(text.size())));
  text = text.substr(0, end);
  bool capped = false;
  const std::int32_t top = Run(text, end, end, &capped, VisitAll);
  std::vector<Entry> path(top == kNone ? 0 : nodes_[top].depth);
  for (std::int32_t node = top; node != kNone; node = nodes_[node].parent) {
    const Node& tag = nodes_[node];
    path[tag.depth - 1] = Entry{tag.start, text.substr(tag.start, tag.length),
                                text.substr(tag.start + 1, tag.nameLength), false};
  }
  nodes_.resize(states_.back().nodes);
  ElementScan result = MakeResult(path);
  result.capped = capped;
  return result;
}

void ElementCheckpoints::ScanTo(std::string_view text, std::size_t to, std::string_view checkFinishTags) {
  Use(checkFinishTags);
  to = std::min(to, text.size());
  bool capped = false;
  Run(text.substr(0, to), to, to, &capped, VisitAll);
  nodes_.resize(states_.back().nodes);
}

void ElementCheckpoints::WalkFrom(
    std::string_view text, std::size_t offset, std::string_view checkFinishTags,
    const std::function<bool(const ScannedTag& tag, TagRole role, const ScannedTag* opener)>& visit) {
  Use(checkFinishTags);
  bool capped = false;
  Run(text, offset, text.size(), &capped, [&](const Entry& entry, TagRole role, const Node* opener, std::uint32_t) {
    if (opener == nullptr) return visit(Scanned(entry), role, nullptr);
    const ScannedTag openerTag{static_cast<long>(opener->start), static_cast<long>(opener->length)};
    return visit(Scanned(entry), role, &openerTag);
  });
  nodes_.resize(states_.back().nodes);
}

void WalkElements(std::string_view text, std::string_view checkFinishTags,
                  const std::function<bool(const ScannedTag&, TagRole, const ScannedTag*)>& visit) {
  bool capped = false;
  ScanElements(text, text.size(), checkFinishTags, &capped, [&](const Entry& entry, TagRole role, const Entry* opener) {
    if (opener == nullptr) return visit(Scanned(entry), role, nullptr);
    const ScannedTag openerTag = Scanned(*opener);
    return visit(Scanned(entry), role, &openerTag);
  });
}

ElementScan ElementPathBeforeCaret(std::string_view text, long caret, std::string_view checkFinishTags) {
  const auto end = static_cast<std::size_t>(std::clamp<long>(caret, 0, static_cast<long>(text.size())));
  bool capped = false;
  // Only the text before the caret is read, as the whole-text check reads a
  // page cut there.
  ElementScan result = MakeResult(ScanElements(text.substr(0, end), end, checkFinishTags, &capped, VisitAll));
  result.capped = capped;
  return result;
}

ElementScan CheckElements(std::string_view text, std::string_view checkFinishTags, bool fix) {
  EndTagFixer fixer(text, NameSet(checkFinishTags));
  const bool capped = !fixer.Scan();
  int fixes = 0;
  // A path cut at the cap does not show what is open beyond it: the next
  // entries would look like elements opened again and get end tags that
  // correct nesting does not need, so such a scan fixes nothing.
  while (fix && !capped) {
    const int inserted = fixer.Pass();
    if (inserted == 0) break;
    fixes += inserted;
  }
  return fixer.Result(capped, fixes);
}

}  // namespace tavel
