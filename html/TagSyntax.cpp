#include "html/TagSyntax.h"

#include <algorithm>
#include <iterator>

namespace html {
namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }

// The first offset at or after from where stop holds outside quoted values.
// Only a quote right behind "=" opens a value: not one after blanks, and
// not one inside an unquoted value (in x=a="b the value is a="b). A value
// that nothing closes runs to the end of the text.
// *unclosed (when given) gets the quote of a value left open, else 0.
template <typename Stop>
std::size_t WalkOutsideValues(std::string_view text, std::size_t from, Stop stop, char* unclosed = nullptr) {
  if (unclosed) *unclosed = 0;
  bool valueStart = false;
  bool unquoted = false;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (valueStart && IsQuote(c)) {
      const std::size_t close = text.find(c, i + 1);
      if (close == std::string_view::npos) {
        if (unclosed) *unclosed = c;
        return close;
      }
      i = close;
      valueStart = false;
      continue;
    }
    if (stop(i)) return i;
    if (IsTagBlank(c)) {
      valueStart = unquoted = false;
    } else if (valueStart || unquoted) {
      valueStart = false;
      unquoted = true;
    } else {
      valueStart = c == '=';
    }
  }
  return std::string_view::npos;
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
    return WalkOutsideValues(text, from, [&](std::size_t i) { return text[i] == stop; });
  }
  if (stops.size() == 2) {
    return WalkOutsideValues(text, from, [&, first = stops[0], second = stops[1]](std::size_t i) {
      return text[i] == first || text[i] == second;
    });
  }
  return WalkOutsideValues(text, from,
                           [&](std::size_t i) { return stops.find(text[i]) != std::string_view::npos; });
}

char UnclosedQuote(std::string_view text) {
  char open = 0;
  WalkOutsideValues(text, 0, [](std::size_t) { return false; }, &open);
  return open;
}

std::size_t FindKeyOutsideValues(std::string_view text, std::string_view key, std::size_t from) {
  if (key.empty()) return from <= text.size() ? from : std::string_view::npos;
  std::size_t candidate = text.find(key, from);
  return WalkOutsideValues(text, from, [&](std::size_t i) {
    // A candidate passed over inside a value does not count; look for the
    // next one from where the walk now stands.
    if (candidate != std::string_view::npos && candidate < i) candidate = text.find(key, i);
    return i == candidate;
  });
}

std::size_t FindAttributeName(std::string_view attributes, std::string_view key, bool valued) {
  const auto wholeName = [&](std::size_t at) {
    const std::size_t behind = at + key.size();
    const bool startsWord = at == 0 || IsTagBlank(attributes[at - 1]);
    const bool endsWord = valued || behind == attributes.size() || IsTagBlank(attributes[behind]);
    return startsWord && endsWord;
  };
  if (key.empty()) {  // a definition with a doubled blank: a name of nothing
    for (std::size_t at = 0; at <= attributes.size(); ++at) {
      if (wholeName(at)) return at;
    }
    return std::string_view::npos;
  }
  // One walk over the whole text: a candidate that is not a whole name may
  // stand inside an unquoted value ("=title=" ...), where a walk started
  // afresh would take the value's quotes for the start of a quoted one.
  std::size_t candidate = attributes.find(key);
  return WalkOutsideValues(attributes, 0, [&](std::size_t i) {
    if (candidate != std::string_view::npos && candidate < i) candidate = attributes.find(key, i);
    if (i != candidate) return false;
    if (wholeName(i)) return true;
    candidate = attributes.find(key, i + 1);
    return false;
  });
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
