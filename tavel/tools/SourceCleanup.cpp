#include "tavel/tools/SourceCleanup.h"

#include <cstddef>
#include <cstring>

#include "html/TagSyntax.h"
#include "tavel/tools/TagNames.h"

namespace tavel {
namespace {

bool IsSpace(char c) { return html::IsTagBlank(c); }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }

struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// What the walk reports: each comment, and for each finished tag its name
// and its attribute names.
class PageVisitor {
 public:
  virtual ~PageVisitor() = default;
  virtual void Comment(Span) {}
  virtual void Tag(Span /*name*/, const std::vector<Span>& /*attributeNames*/) {}
};

// Reads the tag whose name starts at nameStart. Returns the offset after its
// ">", or npos when the tag is never finished. attributeNames is filled.
// What the walk has learnt about the rest of the text.
struct QuotesLeft {
  bool noDouble = false;
  bool noSingle = false;
};

std::size_t ReadTag(std::string_view text, std::size_t nameStart, Span* name, std::vector<Span>* attributeNames,
                    QuotesLeft* quotes) {
  const std::size_t size = text.size();
  std::size_t i = nameStart;
  while (i < size && !IsSpace(text[i]) && text[i] != '/' && text[i] != '>') ++i;
  *name = {nameStart, i};
  attributeNames->clear();
  while (true) {
    while (i < size && (IsSpace(text[i]) || text[i] == '/')) ++i;
    if (i >= size) return std::string_view::npos;
    if (text[i] == '>') return i + 1;
    const std::size_t attributeStart = i;
    // A name may begin with "=", as browsers read it; it cannot be empty.
    ++i;
    while (i < size && !IsSpace(text[i]) && text[i] != '/' && text[i] != '>' && text[i] != '=') ++i;
    attributeNames->push_back({attributeStart, i});
    while (i < size && IsSpace(text[i])) ++i;
    if (i >= size || text[i] != '=') continue;
    ++i;
    while (i < size && IsSpace(text[i])) ++i;
    if (i >= size) return std::string_view::npos;
    // A quote that no quote of its kind follows is an ordinary character,
    // as in every other scan of the page (html/TagSyntax.h).
    // Once a search for a closing quote has failed, no later quote of that
    // kind exists, so the search is never repeated.
    std::size_t close = std::string_view::npos;
    if (text[i] == '"' || text[i] == '\'') {
      bool& none = text[i] == '"' ? quotes->noDouble : quotes->noSingle;
      if (!none) close = text.find(text[i], i + 1);
      none = close == std::string_view::npos;
    }
    if (close != std::string_view::npos) {
      i = close + 1;
    } else {
      while (i < size && !IsSpace(text[i]) && text[i] != '>') ++i;
    }
  }
}

// Walks the page from the start. A comment, declaration, processing
// instruction or tag that is never finished ends the walk: what follows it
// belongs to it and is left alone.
void WalkPage(std::string_view text, const std::vector<std::string>& unformattedTags, PageVisitor& visitor) {
  const std::size_t size = text.size();
  std::vector<Span> attributeNames;
  QuotesLeft quotes;
  std::size_t pos = 0;
  while (true) {
    const std::size_t lt = text.find('<', pos);
    if (lt == std::string_view::npos || lt + 1 >= size) return;
    if (html::OpensComment(text, lt)) {
      const std::size_t end = html::CommentEnd(text, lt);
      if (end == std::string_view::npos) return;
      visitor.Comment({lt, end});
      pos = end;
      continue;
    }
    const char next = text[lt + 1];
    if (next == '!' || next == '?') {
      const std::size_t close = text.find('>', lt + 2);
      if (close == std::string_view::npos) return;
      pos = close + 1;
      continue;
    }
    const bool endTag = next == '/';
    const std::size_t nameStart = lt + 1 + (endTag ? 1 : 0);
    if (nameStart >= size || !IsAsciiLetter(text[nameStart])) {
      pos = lt + 1;
      continue;
    }
    Span name;
    const std::size_t after = ReadTag(text, nameStart, &name, &attributeNames, &quotes);
    if (after == std::string_view::npos) return;
    visitor.Tag(name, attributeNames);
    pos = after;
    const std::string_view nameText = text.substr(name.begin, name.end - name.begin);
    if (!endTag && IsUnformattedName(nameText, unformattedTags)) pos = UnformattedContentEnd(text, pos, nameText);
  }
}

constexpr int kMaxRemarkPasses = 8;

bool IsConditionalComment(std::string_view comment) {
  const std::string_view body = comment.substr(4);
  return LowerAscii(body.substr(0, 3)) == "[if" || LowerAscii(body.substr(0, 9)) == "<![endif]";
}

class RemarkCollector : public PageVisitor {
 public:
  explicit RemarkCollector(std::string_view text) : text_(text) {}
  void Comment(Span span) override {
    if (!IsConditionalComment(text_.substr(span.begin, span.end - span.begin))) remarks.push_back(span);
  }
  std::vector<Span> remarks;

 private:
  std::string_view text_;
};

// Lower-cases the A-Z letters of the spans the walk picks in a copy of the
// text, counting the spans that changed.
class Lowercaser : public PageVisitor {
 public:
  Lowercaser(std::string_view text, bool attributes) : text(text), attributes_(attributes) {}
  void Tag(Span name, const std::vector<Span>& attributeNames) override {
    if (!attributes_) {
      Lower(name);
      return;
    }
    for (const Span& span : attributeNames) Lower(span);
  }
  std::string text;
  int count = 0;

 private:
  void Lower(Span span) {
    bool changed = false;
    for (std::size_t i = span.begin; i < span.end; ++i) {
      if (IsAsciiUpper(text[i])) {
        text[i] = static_cast<char>(text[i] - 'A' + 'a');
        changed = true;
      }
    }
    if (changed) ++count;
  }
  bool attributes_;
};

// One pass over text.
CleanupResult RemoveRemarksOnce(std::string_view text, const std::vector<std::string>& unformattedTags) {
  RemarkCollector collector(text);
  WalkPage(text, unformattedTags, collector);
  CleanupResult result;
  result.count = static_cast<int>(collector.remarks.size());
  result.text.reserve(text.size());
  std::size_t copied = 0;
  for (const Span& remark : collector.remarks) {
    result.text.append(text.substr(copied, remark.begin - copied));
    copied = remark.end;
  }
  result.text.append(text.substr(copied));
  return result;
}

CleanupResult Lowercase(std::string_view text, const std::vector<std::string>& unformattedTags, bool attributes) {
  Lowercaser lowercaser(text, attributes);
  // The walk reads the original; the spans are the same in the copy, whose
  // length never changes.
  WalkPage(text, unformattedTags, lowercaser);
  return {std::move(lowercaser.text), lowercaser.count};
}

}  // namespace

CleanupResult RemoveRemarks(std::string_view text, const std::vector<std::string>& unformattedTags) {
  CleanupResult result = RemoveRemarksOnce(text, unformattedTags);
  // Taking a remark out joins the text around it, which may then read
  // differently: "<" + remark + "!-- x -->" makes a new remark, and a "<"
  // or a quote before a remark may now start a tag that hides or shows an
  // unformatted tag further on. So the result is walked again until a walk
  // finds nothing. A page built to join remarks into remarks deeper than a
  // few levels gets a few walks, and a second run takes the rest.
  for (int pass = 1; result.count > 0; ++pass) {
    CleanupResult again = RemoveRemarksOnce(result.text, unformattedTags);
    if (again.count == 0) break;
    if (pass == kMaxRemarkPasses) {
      result.settled = false;
      break;
    }
    result.text = std::move(again.text);
    result.count += again.count;
  }
  return result;
}

CleanupResult LowercaseTags(std::string_view text, const std::vector<std::string>& unformattedTags) {
  return Lowercase(text, unformattedTags, false);
}

CleanupResult LowercaseTagParameters(std::string_view text, const std::vector<std::string>& unformattedTags) {
  return Lowercase(text, unformattedTags, true);
}

}  // namespace tavel
