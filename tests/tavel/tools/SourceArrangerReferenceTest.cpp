// Arranging must give, byte for byte, what it gave before it was rewritten
// for speed. The arranger as it was first written is kept here as the
// reference: one std::string per line, and passes that rescan and copy
// lines. The rewrite is compared with it on the golden files, the shipped
// pages, random tag soups, deep and pathological shapes, and every page of
// the bench corpus when that has been built.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "html/CodePage.h"
#include "html/TagSyntax.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/tools/SourceArranger.h"
#include "tavel/tools/TagNames.h"
#include "tests/tavel/ShippedDefinitions.h"

namespace tavel {
namespace {

// The reference's own helpers, as they were.
std::string ReferenceTagName(std::string_view text, bool lastTag) {
  if (lastTag) {
    const std::size_t open = text.rfind('<');
    if (open != std::string_view::npos) text.remove_prefix(open + 1);
  } else if (text.starts_with('<')) {
    text.remove_prefix(1);
  }
  text = html::TagNameOf(text);
  return std::string(text.substr(0, text.find('>')));
}

bool ReferenceIsStyleTag(std::string_view text, const std::vector<std::string>& unformattedTags) {
  for (const std::string& name : unformattedTags) {
    if (name.empty()) continue;
    if (html::LowerAnsi(text.substr(0, name.size())) == name) return true;
    if (text.size() > name.size() && text.front() == '/' &&
        html::LowerAnsi(text.substr(1, name.size())) == name) {
      return true;
    }
  }
  return false;
}

int LeadingTabs(std::string_view line) {
  const std::size_t first = line.find_first_not_of('\t');
  return static_cast<int>(first == std::string_view::npos ? line.size() : first);
}


// Inside a line, a line break of a tag or comment is kept as a lone CR (the
// output indents what follows it); a line break of unformatted content is
// kept as CR LF (the output writes what follows it unchanged).
constexpr std::string_view kRawBreak = "\r\n";

// Hand-written pages often leave <p> or <li> open, and every element left
// open indents the rest of the page one TAB deeper. Beyond this depth lines
// get no more TABs, so a long page of open paragraphs cannot grow by a
// TAB per paragraph on every line after it.
constexpr int kMaxIndentTabs = 64;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The length of the line break at text[at], 0 when there is none.
std::size_t BreakLength(std::string_view text, std::size_t at) {
  if (text[at] == '\r') return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
  return text[at] == '\n' ? 1 : 0;
}

// A tag or comment as it goes into a line: every line break becomes a lone
// CR and the TABs after it are dropped (the arranger indents again).
std::string TagText(std::string_view tag) {
  std::string out;
  out.reserve(tag.size());
  for (std::size_t i = 0; i < tag.size();) {
    if (const std::size_t brk = BreakLength(tag, i)) {
      out += '\r';
      i += brk;
      while (i < tag.size() && tag[i] == '\t') ++i;
    } else {
      out += tag[i++];
    }
  }
  return out;
}

// Unformatted content as it goes into a line: every line break becomes
// CR LF, everything else stays as written.
std::string RawText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t brk = BreakLength(text, i)) {
      out += kRawBreak;
      i += brk;
    } else {
      out += text[i++];
    }
  }
  return out;
}

class Arranger {
 public:
  Arranger(std::string_view checkFinishTags, const std::vector<std::string>& unformattedTags, ArrangeStyle style)
      : blocks_(checkFinishTags), unformatted_(unformattedTags), style_(style) {}

  std::vector<std::string> Tokenise(std::string_view text) {
    std::size_t pos = 0;
    while (true) {
      const std::size_t open = text.find('<', pos);
      if (open == std::string_view::npos) {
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
    pendingSpace_ = false;  // whitespace at the very end goes
    return std::move(lines_);
  }

 private:
  void NewLine() {
    lines_.emplace_back(static_cast<std::size_t>(std::min(indent_, kMaxIndentTabs)), '\t');
    pendingSpace_ = false;
    lastInline_ = false;
  }

  // Ordinary text: its TABs and line breaks go, but where they stood
  // between words, or between a word and an inline tag, one space stays.
  void AppendText(std::string_view piece) {
    std::string& line = lines_.back();
    for (std::size_t i = 0; i < piece.size();) {
      if (!IsBlank(piece[i])) {
        line += piece[i++];
        continue;
      }
      std::size_t end = i;
      while (end < piece.size() && IsBlank(piece[end])) ++end;
      const auto spaces = std::count(piece.begin() + static_cast<std::ptrdiff_t>(i),
                                     piece.begin() + static_cast<std::ptrdiff_t>(end), ' ');
      const bool leading = i == 0;
      const bool trailing = end == piece.size();
      if (spaces > 0) {
        line.append(static_cast<std::size_t>(spaces), ' ');
      } else if (leading && trailing) {
        pendingSpace_ = lastInline_;
      } else if (leading) {
        if (lastInline_) line += ' ';
      } else if (trailing) {
        pendingSpace_ = true;
      } else {
        line += ' ';
      }
      i = end;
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
    if (rest.starts_with("!--")) {
      comment = true;
      const std::size_t close = rest.find("-->");
      terminated = close != std::string_view::npos;
      length = close == std::string_view::npos ? rest.size() : close + 3;
      name = rest.substr(0, close);
    } else {
      // A ">" inside a quoted value ends no tag.
      const std::size_t close = html::FindOutsideValues(rest, 0, ">");
      terminated = close != std::string_view::npos;
      length = close == std::string_view::npos ? rest.size() : close + 1;
      name = html::TagNameOf(rest.substr(0, close));
    }
    const bool closing = !comment && name.starts_with('/');
    const bool block = !comment && blocks_.Contains(closing ? name.substr(1) : name);
    // Only the exact name opens unformatted content: <preview> and <pre/>
    // are other tags.
    const bool unformatted = !comment && !closing && IsUnformattedName(name, unformatted_);

    bool startsLine;
    if (closing) {
      startsLine = block && !blockJustOpened_;
    } else {
      startsLine = block || style_ == ArrangeStyle::Detail || unformatted;
    }
    if (pendingSpace_ && !startsLine && !block) lines_.back() += ' ';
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
    lines_.back() += '<';
    lines_.back() += TagText(tagText);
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
      lines_.back() += RawText(content);
      next = end;
    }
    return next;
  }

  NameSet blocks_;
  const std::vector<std::string>& unformatted_;
  ArrangeStyle style_;
  std::vector<std::string> lines_{std::string()};
  int indent_ = 0;
  bool blockJustOpened_ = false;
  bool blockClosed_ = false;
  bool pendingSpace_ = false;  // a removed line break may still need a space
  bool lastInline_ = false;    // the last thing placed was an inline tag or comment
};

// Views, not copies: a line that joins keep growing, and copying it at every
// step made a long page quadratic.
std::string_view From(const std::string& line, std::size_t start) {
  return start < line.size() ? std::string_view(line).substr(start) : std::string_view();
}

std::size_t Tabs(const std::string& line) { return static_cast<std::size_t>(LeadingTabs(line)); }

// Lines above the one a pass looks at stay in `lines`; the ones below it
// wait in `below`, the nearest last. Moving the place up or down, or
// dropping a line below it, then costs nothing, so a pass over a long page
// stays linear.
struct SplitLines {
  std::vector<std::string>& lines;
  std::vector<std::string> below;

  void Down() {
    below.push_back(std::move(lines.back()));
    lines.pop_back();
  }
  // After lines were joined at the place: try the same place again with the
  // line that now follows, or, when the join took the last line, go on from
  // the last line but one.
  void AfterJoin() {
    if (below.size() >= 2) {
      lines.push_back(std::move(below.back()));
      below.pop_back();
    } else if (below.empty() && !lines.empty()) {
      Down();
    }
  }
  ~SplitLines() {
    lines.insert(lines.end(), std::make_move_iterator(below.rbegin()), std::make_move_iterator(below.rend()));
  }
};

// An element whose only child element opens on the next line and whose end
// tag follows the child's end tag gets both start tags on one line and both
// end tags on one line; the child's content moves one level out.
void SmartPass(std::vector<std::string>& lines) {
  if (lines.size() < 4) return;
  SplitLines split{lines, {}};
  split.Down();
  while (lines.size() > 2) {
    const std::size_t j = lines.size() - 1;
    const std::string& next = split.below.back();
    bool merged = false;
    if (lines[j].starts_with('\t')) {
      const std::size_t m = Tabs(lines[j]) - 1;
      std::size_t k = 0;  // the outer line, 0 while none is found
      if (m >= 1 && Tabs(next) == m) {
        bool sibling = false;
        for (std::size_t at = j - 2; at >= 1; --at) {
          const std::size_t tabs = Tabs(lines[at]);
          if (tabs == m) {
            if (sibling) break;
            sibling = true;
          } else if (tabs == m - 1) {
            k = at;
            break;
          }
          if (at == 1) break;
        }
      }
      if (k >= 1 && Tabs(lines[k + 1]) == m) {
        const std::string_view a = From(lines[k], m - 1);
        const std::string_view b = From(next, m);
        const std::string_view c = From(lines[k + 1], m);
        const std::string_view d = From(lines[j], m + 1);
        // The line after must be the outer element's end tag, not a sibling
        // that merely ends with a tag of the same name.
        if (b.starts_with("</") && ReferenceTagName(d, true) == "/" + ReferenceTagName(c, false) &&
            ReferenceTagName(b, true) == "/" + ReferenceTagName(a, false)) {
          lines[k].append(c);
          lines[j].append(b);
          for (std::size_t i = k + 2; i <= j; ++i) lines[i].erase(0, 1);
          lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k + 1));
          split.below.pop_back();
          merged = true;
        }
      }
    }
    if (merged) {
      split.AfterJoin();
    } else {
      split.Down();
    }
  }
}

// An element whose content is exactly one line, between its start tag on
// the line before and its end tag on the line after, becomes one line.
void CompactPass(std::vector<std::string>& lines, const std::vector<std::string>& unformattedTags) {
  if (lines.size() < 3) return;
  SplitLines split{lines, {}};
  split.Down();
  while (!lines.empty()) {
    const std::size_t j = lines.size() - 1;
    const std::string& line = lines[j];
    const std::string& next = split.below.back();
    const std::size_t t = Tabs(line);
    bool joined = false;
    if (j >= 1 && t >= 1 && Tabs(lines[j - 1]) == t - 1 && Tabs(next) == t) {
      const std::string_view a = From(lines[j - 1], t);
      const std::string_view b = From(next, t + 1);
      const std::string_view c = From(line, t + 1);
      // The line after must be the element's end tag, not a sibling that
      // merely ends with a tag of the same name.
      if (From(next, t).starts_with("</") && ReferenceTagName(b, true) == "/" + ReferenceTagName(a, false) &&
          !ReferenceIsStyleTag(c, unformattedTags)) {
        lines[j - 1].append(From(line, t));
        lines[j - 1].append(From(next, t));
        lines.pop_back();
        split.below.pop_back();
        joined = true;
      }
    }
    if (joined) {
      split.AfterJoin();
    } else {
      split.Down();
    }
  }
}


std::string ReferenceArrange(std::string_view text, std::string_view checkFinishTags,
                          const std::vector<std::string>& unformattedTags, ArrangeStyle style) {
  std::vector<std::string> lines = Arranger(checkFinishTags, unformattedTags, style).Tokenise(text);
  if (style == ArrangeStyle::Smart || style == ArrangeStyle::Compact) SmartPass(lines);
  if (style == ArrangeStyle::Compact) CompactPass(lines, unformattedTags);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();

  std::string result;
  result.reserve(text.size() + text.size() / 4);
  for (const std::string& line : lines) {
    const std::size_t tabs = Tabs(line);
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '\r') {
        result += line[i];
      } else if (i + 1 < line.size() && line[i + 1] == '\n') {
        result += kRawBreak;  // unformatted content goes on as written
        ++i;
      } else {
        result += "\r\n";
        result.append(tabs + 1, '\t');
      }
    }
    result += "\r\n";
  }
  if (result.starts_with("\r\n")) result.erase(0, 2);
  return result;
}


constexpr ArrangeStyle kStyles[] = {ArrangeStyle::Detail, ArrangeStyle::Standard, ArrangeStyle::Smart,
                                    ArrangeStyle::Compact};

const DefinitionTables& Shipped() { return testing_support::ShippedDefinitions(); }

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first byte where two texts differ, with a little of each around it.
std::string FirstDifference(const std::string& got, const std::string& expected) {
  const auto at = static_cast<std::size_t>(
      std::mismatch(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(std::min(got.size(), expected.size())),
                    expected.begin()).first - got.begin());
  const std::size_t from = at < 40 ? 0 : at - 40;
  return "at byte " + std::to_string(at) + " of " + std::to_string(got.size()) + "/" +
         std::to_string(expected.size()) + ": got [" + got.substr(from, 80) + "] expected [" +
         expected.substr(from, 80) + "]";
}

void ExpectSameAsReference(std::string_view page, std::string_view blocks, const std::vector<std::string>& unformatted,
                           const std::string& what) {
  for (const ArrangeStyle style : kStyles) {
    const std::string got = ArrangeSource(page, blocks, unformatted, style);
    const std::string expected = ReferenceArrange(page, blocks, unformatted, style);
    ASSERT_TRUE(got == expected) << what << " style " << static_cast<int>(style) << " "
                                 << FirstDifference(got, expected);
  }
}

void ExpectSameAsReference(std::string_view page, const std::string& what) {
  ExpectSameAsReference(page, Shipped().CheckFinishTags, Shipped().UnformattedTags, what);
}

TEST(SourceArrangerReference, ShippedPagesAndGoldenFiles) {
  std::vector<std::filesystem::path> pages = {TAVELLINE_DATA "/../docs/sample-page.htm"};
  for (const auto& entry : std::filesystem::directory_iterator(TAVELLINE_DATA "/tavel/Template")) {
    pages.push_back(entry.path());
  }
  for (const auto& folder : std::filesystem::directory_iterator(TAVELLINE_FIXTURES "/arranger")) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) pages.push_back(entry.path());
  }
  for (const auto& path : pages) {
    const std::string page = Read(path);
    ASSERT_FALSE(page.empty()) << path;
    ExpectSameAsReference(page, path.string());
    // Arranged once more, and with LF-only line ends.
    ExpectSameAsReference(ReferenceArrange(page, Shipped().CheckFinishTags, Shipped().UnformattedTags,
                                           ArrangeStyle::Standard),
                          path.string() + " arranged");
    std::string lf = page;
    std::erase(lf, '\r');
    ExpectSameAsReference(lf, path.string() + " LF");
  }
}

// Tag soups: block, inline and unformatted tags in any case, stray and
// unfinished tags, comments, quoted values holding ">" or line breaks, tags
// over several lines, every kind of line end, TABs and UTF-8 text.
std::string RandomSoup(std::mt19937& random, int pieces) {
  static const char* const kPieces[] = {
      "<div>", "</div>", "<DIV class=x>", "</Div >", "<p>", "</p>", "<P>", "<table>", "</table>", "<tr>", "</tr>",
      "<td>", "</td>", "<TD\r\n\talign=left>", "<ul>", "<li>", "</li>", "</ul>", "<html>", "</html>", "<body>",
      "</body>", "<head>", "</head>", "<b>", "</b>", "<i>", "</i>", "<a href=\"x>y\">", "</a>", "<br>", "<img\nsrc=x>",
      "<pre>", "</pre>", "<PRE>", "<script>", "</script>", "</script'+'>", "<style>", "</STYLE>", "<textarea>",
      "</textarea>", "<preview>", "<pre/>", "<!-- c -->", "<!-- <td> -->", "<!--", "-->", "<", ">", "<>", "</>",
      "<a title='\r\n\t<b>'>", "\"", "'", "=", "word", "two words", "x", "Gr\xc3\xbc\xc3\x9f", "\xe2\x82\xac",
      " ", "  ", "\t", "\r\n", "\n", "\r", "\r\n\t\t", " \r\n ", "\n\n", "\t \t"};
  std::string text;
  for (int i = 0; i < pieces; ++i) text += kPieces[random() % std::size(kPieces)];
  return text;
}

TEST(SourceArrangerReference, RandomTagSoups) {
  const auto& defs = Shipped();
  const std::string small = std::string(1, '\0') + "DIV" + '\0' + "TD" + '\0' + "TR" + '\0' + "P" + '\0' + "PRE" + '\0';
  const std::vector<std::string> smallRaw = {"pre", "script"};
  std::mt19937 random(11);
  for (int round = 0; round < 6000; ++round) {
    const std::string text = RandomSoup(random, static_cast<int>(random() % (round < 3000 ? 16 : 120)));
    if (round % 2 == 0) {
      ExpectSameAsReference(text, defs.CheckFinishTags, defs.UnformattedTags, text);
    } else {
      ExpectSameAsReference(text, small, smallRaw, text);
    }
    if (HasFatalFailure()) return;
  }
}

// Nested elements, most with a single child, which is what the Smart and
// Compact passes join; end tags left out now and then, line breaks and
// TABs between tags, and now and then nesting deeper than lines indent.
std::string RandomNesting(std::mt19937& random) {
  static const char* const kNames[] = {"div", "DIV", "p", "td", "tr", "table", "ul", "li", "b", "span", "pre", "html"};
  static const char* const kGaps[] = {"", "", "", "\r\n", "\n\t", " ", "\r\n\t\t", "\r"};
  const auto gap = [&] { return std::string(kGaps[random() % std::size(kGaps)]); };
  std::string text;
  std::vector<std::string> open;
  const std::size_t deep = random() % 8 == 0 ? 90 : 8;
  const int steps = static_cast<int>(random() % 200);
  for (int i = 0; i < steps; ++i) {
    const unsigned what = random() % 10;
    if (what < 4 && open.size() < deep) {
      const std::string name = kNames[random() % std::size(kNames)];
      text += "<" + name + (random() % 4 == 0 ? " class=x>" : ">") + gap();
      open.push_back(name);
    } else if (what < 8 && !open.empty()) {
      if (random() % 8 != 0) text += "</" + open.back() + ">";
      text += gap();
      open.pop_back();
    } else {
      text += random() % 2 ? "x" : "some words";
      text += gap();
    }
  }
  while (!open.empty() && random() % 4 != 0) {
    text += "</" + open.back() + ">" + gap();
    open.pop_back();
  }
  return text;
}

TEST(SourceArrangerReference, RandomNestedPages) {
  const auto& defs = Shipped();
  std::mt19937 random(5);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = RandomNesting(random);
    ExpectSameAsReference(text, defs.CheckFinishTags, defs.UnformattedTags, text);
    if (HasFatalFailure()) return;
  }
}

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Nesting deeper than the arranger indents, elements left open, and pages
// that are one line or one tag: the shapes where the passes work hardest.
TEST(SourceArrangerReference, DeepAndOddShapes) {
  const struct {
    const char* what;
    std::string page;
  } cases[] = {
      {"nested div", Repeat("<div>", 300) + "x" + Repeat("</div>", 300)},
      {"nested div, end tags on lines", Repeat("<div>\r\n", 150) + "x" + Repeat("\r\n</div>", 150)},
      {"nested table", Repeat("<table><tr><td>", 100) + "x" + Repeat("</td></tr></table>", 100)},
      {"unclosed div", Repeat("<div>x", 300)},
      {"open paragraphs", Repeat("<p>x", 500)},
      {"list items", "<ul>" + Repeat("<li><p>item ", 200) + "</ul>"},
      {"siblings", "<div>" + Repeat("<div><div>a</div></div>", 100) + "</div>"},
      {"one long line", Repeat("<b>word</b> and <i>more</i> text ", 500)},
      {"only <", std::string(2000, '<')},
      {"long value", "<p><a title=x href=\"" + std::string(5000, 'x') + "\">x</a>"},
      {"more end tags than starts", Repeat("</div>", 100) + Repeat("<div>", 80) + Repeat("</td>", 90)},
  };
  for (const auto& c : cases) ExpectSameAsReference(c.page, c.what);
}

// Every page of the bench corpus (bench/corpus.sh), when it has been built:
// TAVELLINE_BENCH_CORPUS names its folder.
TEST(SourceArrangerReference, BenchCorpus) {
  const char* corpus = std::getenv("TAVELLINE_BENCH_CORPUS");
  if (corpus == nullptr || !std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no bench corpus";
  std::vector<std::filesystem::path> pages;
  for (const auto& folder : {std::filesystem::path(corpus), std::filesystem::path(corpus) / "pages"}) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.is_regular_file()) pages.push_back(entry.path());
    }
  }
  ASSERT_FALSE(pages.empty());
  for (const auto& path : pages) ExpectSameAsReference(Read(path), path.string());
}

}  // namespace
}  // namespace tavel
