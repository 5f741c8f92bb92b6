#include "tavel/tools/SourceArranger.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "html/CodePage.h"
#include "html/TagSyntax.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/tools/TagNames.h"

namespace tavel {
namespace {

// Hand-written pages often leave <p> or <li> open, and every element left
// open indents the rest of the page one TAB deeper. Beyond this depth lines
// get no more TABs, so a long page of open paragraphs cannot grow by a
// TAB per paragraph on every line after it.
constexpr int kMaxIndentTabs = 64;

// The TABs of the deepest line and the one more that a line break inside
// one of its tags gets.
constexpr std::string_view kTabs =
    "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
static_assert(kTabs.size() == kMaxIndentTabs + 1);

// Marks a line that a pass joined to the one before it. Never a TAB count,
// and a pass that takes a TAB from the lines it moves out leaves it alone.
constexpr std::uint8_t kJoined = 0xFF;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the first of kStops stands in text from `from` on; text.size() when
// none does. Most of a page holds no TAB or line break for many bytes, so
// the search goes sixteen bytes at a time where the processor allows.
template <char... kStops>
std::size_t FindFirst(std::string_view text, std::size_t from) {
  std::size_t i = from;
#if defined(__SSE2__)
  while (i + 16 <= text.size()) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kStops)))), ...);
    if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits))) {
      return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
    i += 16;
  }
#endif
  while (i < text.size() && ((text[i] != kStops) && ...)) ++i;
  return i;
}

// The length of the line break at text[at], 0 when there is none.
std::size_t BreakLength(std::string_view text, std::size_t at) {
  if (text[at] == '\r') return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
  return text[at] == '\n' ? 1 : 0;
}

// Appends through a pointer into a string sized ahead: std::string's own
// appends are calls into the library, and an arranged page is made of
// millions of small pieces.
class Writer {
 public:
  explicit Writer(std::size_t expected) { Grow(std::max<std::size_t>(expected, 64)); }

  void Put(char c) {
    Room(1);
    *at_++ = c;
  }
  void Put(std::string_view piece) {
    Room(piece.size());
    std::memcpy(at_, piece.data(), piece.size());
    at_ += piece.size();
  }
  void PutSpaces(std::size_t count) {
    Room(count);
    std::memset(at_, ' ', count);
    at_ += count;
  }

  std::size_t Size() const { return static_cast<std::size_t>(at_ - buffer_.data()); }
  char* Data() { return buffer_.data(); }
  void Truncate(std::size_t size) { at_ = buffer_.data() + size; }
  std::string_view View() const { return std::string_view(buffer_.data(), Size()); }
  std::string Take() {
    buffer_.resize(Size());
    return std::move(buffer_);
  }

 private:
  void Room(std::size_t count) {
    if (static_cast<std::size_t>(end_ - at_) < count) Grow(count);
  }
  // Out of line: Put is inlined everywhere, and growing is rare.
  [[gnu::noinline]] void Grow(std::size_t count) {
    const std::size_t used = at_ == nullptr ? 0 : Size();
    buffer_.resize(std::max(used + count, buffer_.size() * 2));
    at_ = buffer_.data() + used;
    end_ = buffer_.data() + buffer_.size();
  }

  std::string buffer_;
  char* at_ = nullptr;
  char* end_ = nullptr;
};

// Where each line of the written page lies, for the passes that join
// lines: they read names out of the page as written and change only these
// marks, and the page is rewritten once at the end.
struct LineMarks {
  std::vector<std::size_t> begins{0};  // where each line's content begins
  std::vector<std::uint8_t> tabs{0};   // the TABs it was written with
  std::vector<std::size_t> tagBreaks;  // the CR LF of each line break inside a tag
  std::size_t pageEnd = 0;

  // Where a line's content ends: before the next line's CR LF and TABs.
  std::size_t End(std::size_t line) const {
    return line + 1 < begins.size() ? begins[line + 1] - 2 - tabs[line + 1] : pageEnd;
  }
};

// Where the tokeniser writes: the arranged page, each line with its TABs
// and CR LF, a line break of a tag indented one TAB deeper than its line.
class PageSink {
 public:
  PageSink(std::size_t expected, LineMarks* marks) : page_(expected), marks_(marks) {}
  Writer& Out() { return page_; }
  void NewLine(int tabs) {
    // The first line can be empty; then it writes nothing, not even its end.
    // With marks every line's CR LF stays until the page is rewritten.
    if (marks_ != nullptr || page_.Size() != 0) page_.Put("\r\n");
    page_.Put(kTabs.substr(0, static_cast<std::size_t>(tabs)));
    tabs_ = static_cast<std::size_t>(tabs);
    if (marks_ != nullptr) {
      marks_->begins.push_back(page_.Size());
      marks_->tabs.push_back(static_cast<std::uint8_t>(tabs));
    }
  }
  void TagBreak() {
    if (marks_ != nullptr) marks_->tagBreaks.push_back(page_.Size());
    page_.Put("\r\n");
    page_.Put(kTabs.substr(0, tabs_ + 1));
  }
  void RawBreak() { page_.Put("\r\n"); }
  // After the last line.
  void End() {
    if (marks_ != nullptr) marks_->pageEnd = page_.Size();
  }
  std::string Finish() {
    if (page_.Size() != 0) page_.Put("\r\n");
    return page_.Take();
  }

 private:
  Writer page_;
  LineMarks* marks_;
  std::size_t tabs_ = 0;
};

template <typename Sink>
class Tokeniser {
 public:
  Tokeniser(std::string_view checkFinishTags, const std::vector<std::string>& unformattedTags, ArrangeStyle style,
            Sink& sink)
      : blocks_(checkFinishTags), unformatted_(unformattedTags), style_(style), out_(sink) {
    for (const std::string& name : unformattedTags) {
      if (name.size() < 64) unformattedLengths_ |= std::uint64_t{1} << name.size();
    }
  }

  void Run(std::string_view text) {
    std::size_t pos = 0;
    while (true) {
      const std::size_t open = FindFirst<'<'>(text, pos);
      if (open == text.size()) {
        // Text after a block end tag goes on a line of its own; after an
        // inline tag a line break would put a space into the text.
        // Blanks alone at the end start nothing: a line of TABs there would
        // grow inside content that is never closed.
        const std::string_view tail = text.substr(pos);
        if (blockClosed_ && !lastInline_ && tail.find_first_not_of(" \t\r\n") != std::string_view::npos) {
          NewLine();
        }
        AppendText(tail);
        break;
      }
      if (open > pos) AppendText(text.substr(pos, open - pos));
      pos = AppendTag(text, open);
    }
  }

 private:
  void NewLine() {
    out_.NewLine(std::min(indent_, kMaxIndentTabs));
    pendingSpace_ = false;
    lastInline_ = false;
  }

  // Ordinary text: its TABs and line breaks go, but where they stood
  // between words, or between a word and an inline tag, one space stays.
  // Spaces are never removed, so a run of them is copied as it stands.
  void AppendText(std::string_view piece) {
    Writer& out = out_.Out();
    std::size_t i = 0;
    while (i < piece.size()) {
      const std::size_t stop = FindFirst<'\t', '\r', '\n'>(piece, i);
      out.Put(piece.substr(i, stop - i));
      if (stop == piece.size()) break;
      // The blank run around the TAB or line break: the spaces before it
      // were copied already.
      std::size_t start = stop;
      while (start > 0 && piece[start - 1] == ' ') --start;
      std::size_t end = stop;
      std::size_t spacesAfter = 0;
      for (; end < piece.size() && IsBlank(piece[end]); ++end) spacesAfter += piece[end] == ' ';
      const bool leading = start == 0;
      const bool trailing = end == piece.size();
      if (start < stop || spacesAfter > 0) {
        out.PutSpaces(spacesAfter);
      } else if (leading && trailing) {
        pendingSpace_ = lastInline_;
      } else if (leading) {
        if (lastInline_) out.Put(' ');
      } else if (trailing) {
        pendingSpace_ = true;
      } else {
        out.Put(' ');
      }
      i = end;
    }
  }

  // Copies a tag or comment (tag true) or unformatted content with its
  // line breaks made the arranger's own: in a tag a line break is indented
  // anew and the TABs after it are dropped; in unformatted content it
  // becomes CR LF and everything else stays as written.
  void AppendWithBreaks(std::string_view text, bool tag) {
    Writer& out = out_.Out();
    std::size_t i = 0;
    while (i < text.size()) {
      const std::size_t stop = FindFirst<'\r', '\n'>(text, i);
      out.Put(text.substr(i, stop - i));
      if (stop == text.size()) break;
      i = stop + BreakLength(text, stop);
      if (tag) {
        out_.TagBreak();
        while (i < text.size() && text[i] == '\t') ++i;
      } else {
        out_.RawBreak();
      }
    }
  }

  // Places the tag or comment whose "<" is at text[open]; returns where the
  // text after it (and after unformatted content) begins.
  std::size_t AppendTag(std::string_view text, std::size_t open) {
    const std::string_view rest = text.substr(open + 1);
    std::size_t length = 0;  // of the tag after its "<"
    std::string_view name;
    bool comment = false;
    bool terminated = true;
    bool oneLine = false;  // the tag holds no line break
    if (html::OpensComment(text, open)) {
      comment = true;
      const std::size_t end = html::CommentEnd(text, open);
      terminated = end != std::string_view::npos;
      length = end == std::string_view::npos ? rest.size() : end - open - 1;
    } else {
      // A ">" inside a quoted value ends no tag. Most tags hold no quote
      // and no line break, and then the first ">" ends them.
      const std::size_t stop = FindFirst<'>', '"', '\'', '\r', '\n'>(rest, 0);
      oneLine = stop < rest.size() && rest[stop] == '>';
      const std::size_t close = oneLine ? stop : html::FindOutsideValues(rest, 0, ">");
      terminated = close != std::string_view::npos;
      length = close == std::string_view::npos ? rest.size() : close + 1;
      name = html::TagNameOf(rest.substr(0, close));
    }
    const bool closing = !comment && name.starts_with('/');
    const bool block = !comment && blocks_.Contains(closing ? name.substr(1) : name);
    // Only the exact name opens unformatted content: <preview> and <pre/>
    // are other tags.
    const bool unformatted = !comment && !closing && MayBeUnformatted(name) && IsUnformattedName(name, unformatted_);

    bool startsLine;
    if (closing) {
      startsLine = block && !blockJustOpened_;
    } else {
      startsLine = block || style_ == ArrangeStyle::Detail || unformatted;
    }
    if (pendingSpace_ && !startsLine && !block) out_.Out().Put(' ');
    pendingSpace_ = false;

    if (closing) {
      if (block) {
        if (!blockJustOpened_) NewLine();
        indent_ = std::max(0, indent_ - 1);
        blockClosed_ = true;
        blockJustOpened_ = false;
      }
    } else if (block) {
      NewLine();
      ++indent_;
      blockJustOpened_ = true;
    } else if (startsLine) {
      blockJustOpened_ = false;
      NewLine();
    }
    std::string_view tagText = rest.substr(0, length);
    // A tag or comment left open runs to the end of the page; the line end
    // an earlier run put after it is not part of it.
    if (!terminated) tagText = tagText.substr(0, tagText.find_last_not_of("\t\r\n") + 1);
    out_.Out().Put('<');
    if (oneLine) {
      out_.Out().Put(tagText);
    } else {
      AppendWithBreaks(tagText, true);
    }
    lastInline_ = !block;

    std::size_t next = open + 1 + length;
    // The content of an unformatted element is the page's own to the byte:
    // nothing in it is a tag until its end tag.
    if (unformatted && terminated) {
      const std::size_t end = UnformattedContentEnd(text, next, name);
      std::string_view content = text.substr(next, end - next);
      // Content never closed runs to the end of the page; the line ends an
      // earlier run put after it are not part of it.
      if (end == text.size()) content = content.substr(0, content.find_last_not_of("\r\n") + 1);
      AppendWithBreaks(content, false);
      next = end;
    }
    return next;
  }

  // Most tags have a length no unformatted name has.
  bool MayBeUnformatted(std::string_view name) const {
    return name.size() >= 64 || (unformattedLengths_ >> name.size() & 1) != 0;
  }

  NameSet blocks_;
  const std::vector<std::string>& unformatted_;
  std::uint64_t unformattedLengths_ = 0;
  ArrangeStyle style_;
  Sink& out_;
  int indent_ = 0;
  bool blockJustOpened_ = false;
  bool blockClosed_ = false;
  bool pendingSpace_ = false;  // a removed line break may still need a space
  bool lastInline_ = false;    // the last thing placed was an inline tag or comment
};

// The lines of the written page as the passes join them. A line joins the
// one before it, whose content then runs on through the joined line's own:
// the live lines after line i are its own content and that of the joined
// lines up to the next live line. Lines are numbered as the tokeniser made
// them; line 0 is never joined to another.
class LineList {
 public:
  LineList(const Writer& page, LineMarks& marks) : page_(page.View()), marks_(marks), tabs_(marks.tabs) {
    const std::size_t count = marks.begins.size();
    prev_.resize(count);
    next_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      prev_[i] = i == 0 ? kNone : i - 1;
      next_[i] = i + 1 == count ? kNone : i + 1;
    }
    live_ = count;
    last_ = count - 1;
  }

  std::size_t Size() const { return live_; }
  std::size_t Last() const { return last_; }
  std::size_t Prev(std::size_t line) const { return prev_[line]; }
  std::size_t Next(std::size_t line) const { return next_[line]; }
  int Tabs(std::size_t line) const { return tabs_[line]; }
  // One past the last line whose content is part of line's.
  std::size_t PartsEnd(std::size_t line) const { return next_[line] == kNone ? prev_.size() : next_[line]; }

  // The content line was written with, without what joined it since.
  std::string_view Own(std::size_t line) const {
    return page_.substr(marks_.begins[line], marks_.End(line) - marks_.begins[line]);
  }

  // The first count bytes of the line's content, all of it when shorter.
  std::string_view Prefix(std::size_t line, std::size_t count) {
    const std::string_view own = Own(line);
    if (own.size() >= count || PartsEnd(line) == line + 1) return own.substr(0, count);
    scratch_.assign(own);
    for (std::size_t part = line + 1; part < PartsEnd(line) && scratch_.size() < count; ++part) {
      scratch_.append(Own(part));
    }
    return std::string_view(scratch_).substr(0, count);
  }

  // The name of the first tag (TagNameView) in the line's content from
  // offset skip on.
  std::string_view FirstTagName(std::size_t line, std::size_t skip) {
    const std::string_view own = Own(line);
    if (own.size() >= skip) {
      const std::string_view text = own.substr(skip);
      const std::string_view name = TagNameView(text, false);
      // The name ended before the content did, or nothing follows.
      if (name.data() + name.size() < text.data() + text.size() || PartsEnd(line) == line + 1) return name;
    }
    // Rarely the name runs on into a joined line: read on until it ends.
    scratch_.assign(own);
    for (std::size_t part = line + 1; part < PartsEnd(line); ++part) {
      scratch_.append(Own(part));
      const std::string_view text = std::string_view(scratch_).substr(std::min(skip, scratch_.size()));
      const std::string_view name = TagNameView(text, false);
      if (name.data() + name.size() < text.data() + text.size()) return name;
    }
    return TagNameView(std::string_view(scratch_).substr(std::min(skip, scratch_.size())), false);
  }

  // The name of the last tag (TagNameView) in the line's content. Every
  // joined line begins with "<", so the last one holds it.
  std::string_view LastTagName(std::size_t line) const {
    for (std::size_t part = PartsEnd(line) - 1;; --part) {
      const std::string_view own = Own(part);
      const std::size_t open = own.rfind('<');
      if (open != std::string_view::npos) return TagNameView(own.substr(open), true);
      if (part == line) return TagNameView(own, true);
    }
  }

  // The line joins the one before it.
  void Join(std::size_t line) {
    next_[prev_[line]] = next_[line];
    if (next_[line] != kNone) {
      prev_[next_[line]] = prev_[line];
    } else {
      last_ = prev_[line];
    }
    tabs_[line] = kJoined;
    --live_;
  }

  // One TAB less for every line from first to last.
  void Outdent(std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last; ++i) tabs_[i] = static_cast<std::uint8_t>(tabs_[i] - (tabs_[i] != kJoined));
  }

  // The nearest line at or above from, down to line 1, whose TABs are either
  // count; 0 when there is none.
  std::size_t FindUp(std::size_t from, int either, int other) const {
    for (std::size_t i = from; i >= 1; --i) {
      if (tabs_[i] == either || tabs_[i] == other) return i;
    }
    return 0;
  }

 private:
  std::string_view page_;
  LineMarks& marks_;
  std::vector<std::uint8_t> tabs_;  // the TABs now; the marks keep those written
  std::vector<std::size_t> prev_;
  std::vector<std::size_t> next_;
  std::size_t live_ = 0;
  std::size_t last_ = 0;
  std::string scratch_;
};

// content without its first byte: the passes compare names one byte past
// the indentation they expect.
std::string_view AfterFirst(std::string_view content) { return content.empty() ? content : content.substr(1); }

// True when end is "/" and name.
bool Ends(std::string_view end, std::string_view name) {
  return end.size() == name.size() + 1 && end.front() == '/' && end.substr(1) == name;
}

// A pass looks at one line at a time, from the last but one upwards. After
// lines were joined at the place it tries the same place again with the
// line that now follows; when the join took the last line, it goes on from
// the line above.
struct PassPlace {
  LineList& lines;
  std::size_t line;
  std::size_t below = 1;  // the lines after it

  void Up() {
    line = lines.Prev(line);
    ++below;
  }
  void AfterJoin() {
    if (below >= 2) {
      line = lines.Next(line);
      --below;
    } else if (below == 0) {
      Up();
    }
  }
};

// An element whose only child element opens on the next line and whose end
// tag follows the child's end tag gets both start tags on one line and both
// end tags on one line; the child's content moves one level out.
void SmartPass(LineList& lines) {
  if (lines.Size() < 4) return;
  PassPlace place{lines, lines.Prev(lines.Last())};
  // Lines 0 and 1 are never joined, and the pass stops above line 2.
  while (place.line != 0 && place.line != 1) {
    const std::size_t j = place.line;
    const std::size_t next = lines.Next(j);
    bool merged = false;
    if (lines.Tabs(j) >= 1) {
      const int m = lines.Tabs(j) - 1;
      std::size_t k = 0;  // the outer line, 0 while none is found
      if (m >= 1 && lines.Tabs(next) == m) {
        // Upwards from two lines above: the first line one TAB out is the
        // outer line; a second one at the child's depth ends the search.
        const std::size_t from = lines.Prev(lines.Prev(j));
        if (from >= 1) {
          const std::size_t first = lines.FindUp(from, m, m - 1);
          if (first != 0 && lines.Tabs(first) == m - 1) {
            k = first;
          } else if (first > 1) {
            const std::size_t second = lines.FindUp(first - 1, m, m - 1);
            if (second != 0 && lines.Tabs(second) == m - 1) k = second;
          }
        }
      }
      if (k >= 1 && lines.Tabs(lines.Next(k)) == m) {
        const std::size_t child = lines.Next(k);
        // The line after must be the outer element's end tag, not a sibling
        // that merely ends with a tag of the same name.
        if (lines.Prefix(next, 2) == "</" && Ends(lines.LastTagName(j), lines.FirstTagName(child, 0)) &&
            Ends(lines.LastTagName(next), lines.FirstTagName(k, 0))) {
          lines.Outdent(lines.Next(child), j);
          lines.Join(child);
          lines.Join(next);
          --place.below;
          merged = true;
        }
      }
    }
    if (merged) {
      place.AfterJoin();
    } else {
      place.Up();
    }
  }
}

// An element whose content is exactly one line, between its start tag on
// the line before and its end tag on the line after, becomes one line.
void CompactPass(LineList& lines, const std::vector<std::string>& unformattedTags) {
  if (lines.Size() < 3) return;
  // IsStyleTag reads no further than a name and a "/" past the "<".
  std::size_t styleBytes = 2;
  for (const std::string& name : unformattedTags) styleBytes = std::max(styleBytes, name.size() + 2);
  PassPlace place{lines, lines.Prev(lines.Last())};
  while (place.line != kNone) {
    const std::size_t j = place.line;
    const std::size_t next = lines.Next(j);
    const int t = lines.Tabs(j);
    bool joined = false;
    if (j != 0 && t >= 1 && lines.Tabs(lines.Prev(j)) == t - 1 && lines.Tabs(next) == t) {
      const std::size_t start = lines.Prev(j);
      // The line after must be the element's end tag, not a sibling that
      // merely ends with a tag of the same name.
      // Its last tag is also the last tag after its "<".
      if (lines.Prefix(next, 2) == "</" && Ends(lines.LastTagName(next), lines.FirstTagName(start, 1)) &&
          !IsStyleTag(AfterFirst(lines.Prefix(j, styleBytes)), unformattedTags)) {
        lines.Join(j);
        lines.Join(next);
        place.line = start;
        --place.below;
        joined = true;
      }
    }
    if (joined) {
      place.AfterJoin();
    } else {
      place.Up();
    }
  }
}

// Rewrites the page in place with the TABs and joins the passes made. No
// line gets more TABs than it was written with, and a joined line loses
// its CR LF and TABs, so the page only shrinks and what is written never
// overtakes what is still to be read.
std::string WriteLines(const LineList& lines, const LineMarks& marks, Writer& page) {
  char* const bytes = page.Data();
  std::size_t written = 0;
  const auto copy = [&](std::size_t from, std::size_t to) {
    std::memmove(bytes + written, bytes + from, to - from);
    written += to - from;
  };
  const auto put = [&](std::string_view piece) {
    std::memcpy(bytes + written, piece.data(), piece.size());
    written += piece.size();
  };
  std::size_t tagBreak = 0;  // the next one in marks.tagBreaks
  bool first = true;
  for (std::size_t line = 0; line != kNone; line = lines.Next(line)) {
    const std::size_t end = lines.PartsEnd(line);
    // Only the first line can be empty (joined lines begin with "<"); it
    // writes nothing.
    if (marks.End(line) == marks.begins[line] && end == line + 1) continue;
    const auto tabs = static_cast<std::size_t>(lines.Tabs(line));
    if (!first) put("\r\n");
    first = false;
    put(kTabs.substr(0, tabs));
    for (std::size_t part = line; part < end; ++part) {
      std::size_t from = marks.begins[part];
      const std::size_t partEnd = marks.End(part);
      for (; tagBreak < marks.tagBreaks.size() && marks.tagBreaks[tagBreak] < partEnd; ++tagBreak) {
        const std::size_t at = marks.tagBreaks[tagBreak];
        copy(from, at);
        from = at + 2;
        while (from < partEnd && bytes[from] == '\t') ++from;
        put("\r\n");
        put(kTabs.substr(0, tabs + 1));
      }
      copy(from, partEnd);
    }
  }
  page.Truncate(written);
  if (!first) page.Put("\r\n");
  return page.Take();
}

}  // namespace

int CountLeadingTabs(std::string_view line) {
  const std::size_t first = line.find_first_not_of('\t');
  return static_cast<int>(first == std::string_view::npos ? line.size() : first);
}

std::string ArrangeSource(std::string_view text, std::string_view checkFinishTags,
                          const std::vector<std::string>& unformattedTags, ArrangeStyle style) {
  const bool passes = style == ArrangeStyle::Smart || style == ArrangeStyle::Compact;
  LineMarks marks;
  PageSink sink(text.size() + text.size() / 4, passes ? &marks : nullptr);
  Tokeniser(checkFinishTags, unformattedTags, style, sink).Run(text);
  if (!passes) return sink.Finish();
  sink.End();
  LineList lines(sink.Out(), marks);
  SmartPass(lines);
  if (style == ArrangeStyle::Compact) CompactPass(lines, unformattedTags);
  return WriteLines(lines, marks, sink.Out());
}

}  // namespace tavel
