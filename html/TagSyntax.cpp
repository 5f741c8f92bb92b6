#include "html/TagSyntax.h"

#include <algorithm>
#include <iterator>

#include "html/CodePage.h"

namespace html {
namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Where a walk over a tag's text stands, in the terms a browser reads a tag
// in: its name, then attributes, each a name, blanks, "=", blanks and a
// value. A quote opens a value only where a value begins (behind "=" and
// any blanks); anywhere else it is an ordinary character, so in x=a="b the
// value is a="b, and in a x"y=z the name is x"y.
enum class At { TagName, BeforeName, Name, AfterName, BeforeValue, Unquoted, AfterQuoted };

// Where the walk stands after c. An "=" where a name may begin begins one,
// as it does for a browser.
At Next(At at, char c) {
  const bool blank = IsTagBlank(c);
  switch (at) {
    case At::TagName:
      return blank ? At::BeforeName : At::TagName;
    case At::BeforeName:
      return blank ? At::BeforeName : At::Name;
    case At::Name:
    case At::AfterName:
      if (c == '=') return At::BeforeValue;
      return blank ? At::AfterName : At::Name;
    case At::BeforeValue:
      return blank ? At::BeforeValue : At::Unquoted;
    case At::Unquoted:
      return blank ? At::BeforeName : At::Unquoted;
    case At::AfterQuoted:
      return blank ? At::BeforeName : At::Name;
  }
  return at;
}

// Whether an attribute's name begins with c where the walk stands at.
bool BeginsName(At at, char c) {
  if (IsTagBlank(c)) return false;
  return at == At::BeforeName || at == At::AfterQuoted || (at == At::AfterName && c != '=');
}

// The first offset at or after from where stop(i, at) holds outside quoted
// values, at being where the walk stands before text[i]; npos when none
// does. A value that nothing closes runs to the end of the text.
// *unclosed (when given) gets the quote of a value left open, else 0;
// *end (when given) where the walk stands at the end.
template <typename Stop>
std::size_t WalkOutsideValues(std::string_view text, std::size_t from, At at, Stop stop, char* unclosed = nullptr,
                              At* end = nullptr) {
  if (unclosed) *unclosed = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (at == At::BeforeValue && IsQuote(c)) {
      const std::size_t close = text.find(c, i + 1);
      if (close == std::string_view::npos) {
        if (unclosed) *unclosed = c;
        return close;
      }
      i = close;
      at = At::AfterQuoted;
      continue;
    }
    if (stop(i, at)) return i;
    at = Next(at, c);
  }
  if (end) *end = at;
  return std::string_view::npos;
}

std::size_t SkipBlanks(std::string_view text, std::size_t from) {
  while (from < text.size() && IsTagBlank(text[from])) ++from;
  return from;
}

}  // namespace

std::string_view TrimTagBlanks(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsTagBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsTagBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string_view TagNameOf(std::string_view content) {
  std::size_t end = 0;
  while (end < content.size() && !IsTagBlank(content[end])) ++end;
  return content.substr(0, end);
}

std::size_t FindOutsideValues(std::string_view text, std::size_t from, std::string_view stops) {
  // One stop, as a tag's ">", is the common case on every tag of a page:
  // compared directly rather than searched for in stops. So are the two of
  // a tag cut short by the next "<".
  if (stops.size() == 1) {
    const char stop = stops.front();
    return WalkOutsideValues(text, from, At::TagName, [&](std::size_t i, At) { return text[i] == stop; });
  }
  if (stops.size() == 2) {
    return WalkOutsideValues(text, from, At::TagName, [&, first = stops[0], second = stops[1]](std::size_t i, At) {
      return text[i] == first || text[i] == second;
    });
  }
  return WalkOutsideValues(text, from, At::TagName,
                           [&](std::size_t i, At) { return stops.find(text[i]) != std::string_view::npos; });
}

char UnclosedQuote(std::string_view attributes) {
  char open = 0;
  WalkOutsideValues(attributes, 0, At::BeforeName, [](std::size_t, At) { return false; }, &open);
  return open;
}

bool EndsAwaitingValue(std::string_view attributes) {
  char open = 0;
  At end = At::BeforeName;
  WalkOutsideValues(attributes, 0, At::BeforeName, [](std::size_t, At) { return false; }, &open, &end);
  return open == 0 && end == At::BeforeValue;
}

AttributeSpan FindAttribute(std::string_view attributes, std::string_view key, bool valued) {
  AttributeSpan span;
  const std::string_view name = valued ? key.substr(0, key.find('=')) : key;
  if (name.empty()) return span;  // a definition with a doubled blank: no name matches it
  std::size_t behindValue = 0;
  WalkOutsideValues(attributes, 0, At::BeforeName, [&](std::size_t i, At at) {
    if (!BeginsName(at, attributes[i])) return false;
    const std::size_t behindName = i + name.size();
    if (behindName > attributes.size() || !EqualUpperAnsi(attributes.substr(i, name.size()), name)) return false;
    if (behindName < attributes.size() && !IsTagBlank(attributes[behindName]) && attributes[behindName] != '=') {
      return false;  // a longer name
    }
    // The first attribute of that name is the one a browser keeps: when it
    // is of the other kind (a bare name for a valued key, or one with a
    // value for a flag), the tag holds none that fits.
    const std::size_t equals = SkipBlanks(attributes, behindName);
    const bool hasValue = equals < attributes.size() && attributes[equals] == '=';
    if (hasValue != valued) return true;
    if (valued) {
      const std::size_t valueStart = SkipBlanks(attributes, equals + 1);
      const AttributeValue read = ReadAttributeValue(attributes.substr(valueStart));
      span.value = read.value;
      behindValue = valueStart + read.length;
    } else {
      behindValue = behindName;
    }
    // Behind a name with no value, text that begins with "=" would give
    // that name a value once this attribute is taken out from between them.
    if (at == At::AfterName && TrimTagBlanks(attributes.substr(behindValue)).starts_with('=')) return true;
    span.name = i;
    span.end = behindValue;
    return true;
  });
  return span;
}

std::size_t FindAttributeName(std::string_view attributes, std::string_view key, bool valued) {
  return FindAttribute(attributes, key, valued).name;
}

std::string WithoutAttribute(std::string_view attributes, const AttributeSpan& span) {
  if (span.name == std::string_view::npos) return std::string(attributes);
  std::string rest = " ";
  rest += TrimTagBlanks(attributes.substr(0, span.name));
  rest += ' ';
  rest += TrimTagBlanks(attributes.substr(std::min(span.end, attributes.size())));
  return rest;
}

AttributeValue ReadAttributeValue(std::string_view text) {
  AttributeValue read;
  if (!text.empty() && IsQuote(text.front())) {
    const std::size_t close = text.find(text.front(), 1);
    if (close == std::string_view::npos) {
      read.value = text.substr(1);
      read.length = text.size();
    } else {
      read.value = text.substr(1, close - 1);
      read.length = close + 1;
    }
    return read;
  }
  std::size_t end = 0;
  while (end < text.size() && !IsTagBlank(text[end])) ++end;
  read.value = text.substr(0, end);
  read.length = end;
  return read;
}

RestPlacement PlaceRest(std::string_view rest) {
  RestPlacement placed;
  placed.text = rest;
  if (const char quote = UnclosedQuote(rest)) placed.text += quote;
  placed.first = TrimTagBlanks(rest).starts_with('=');
  if (placed.first && EndsAwaitingValue(rest)) placed.text += "\"\"";
  return placed;
}

bool ValueNeedsQuotes(std::string_view value) {
  for (const char c : value) {
    if (IsTagBlank(c) || IsQuote(c) || c == '`' || c == '=' || c == '<' || c == '>') return true;
  }
  return false;
}

std::size_t TagBoundary(std::string_view text, std::size_t open) {
  const std::size_t end = FindOutsideValues(text, open + 1, "<>");
  return end == std::string_view::npos ? text.size() : end;
}

bool OpensComment(std::string_view text, std::size_t open) { return text.substr(open, 4) == "<!--"; }

std::size_t CommentEnd(std::string_view text, std::size_t open) {
  // The dashes of "<!--" count: "<!-->" ends at once, and so does "<!--->".
  const std::size_t close = text.find("-->", open + 2);
  return close == std::string_view::npos ? close : close + 3;
}

namespace {

// The scan of FindTagAround from offset pos on, where pos is 0 or an offset
// that a scan from 0 passes; passing(pos) sees every later such offset.
// Each is where the scan goes on after a tag or a comment, found from the
// text up to and including that offset.
template <typename Passing>
TagAround FindTagAroundFrom(std::string_view text, std::size_t pos, std::size_t position, bool skipComments,
                            Passing&& passing) {
  TagAround tag;
  while (true) {
    const std::size_t open = text.find('<', pos);
    if (open == std::string_view::npos || open >= position) return tag;
    if (skipComments && OpensComment(text, open)) {
      const std::size_t end = CommentEnd(text, open);
      if (end == std::string_view::npos) return tag;
      pos = end;
      passing(pos);
      continue;
    }
    const std::size_t end = TagBoundary(text, open);
    if (position <= end) {
      tag.found = true;
      tag.open = open;
      tag.end = end;
      return tag;
    }
    // An unfinished tag's "<" is where the next tag begins.
    pos = end < text.size() && text[end] == '<' ? end : end + 1;
    passing(pos);
  }
}

}  // namespace

TagAround FindTagAround(std::string_view text, std::size_t position, bool skipComments) {
  return FindTagAroundFrom(text, 0, position, skipComments, [](std::size_t) {});
}

TagFinder::TagFinder(bool skipComments, std::size_t spacing) : skipComments_(skipComments), spacing_(spacing) {}

TagAround TagFinder::Find(std::string_view text, std::size_t position) {
  // The scan stops before a tag that holds position, so it passed only
  // offsets before position.
  const auto next = std::lower_bound(points_.begin(), points_.end(), position);
  const std::size_t from = next == points_.begin() ? 0 : *std::prev(next);
  const bool extending = next == points_.end();
  return FindTagAroundFrom(text, from, position, skipComments_, [&](std::size_t pos) {
    if (extending && pos >= (points_.empty() ? 0 : points_.back()) + spacing_) points_.push_back(pos);
  });
}

void TagFinder::TextChangedFrom(std::size_t offset) {
  while (!points_.empty() && points_.back() >= offset) points_.pop_back();
}

void TagFinder::Clear() { points_.clear(); }

}  // namespace html
