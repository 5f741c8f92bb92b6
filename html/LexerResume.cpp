#include "html/LexerResume.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace html {
namespace {

constexpr int kTagOpened = 1 << 2;
constexpr int kTagClosing = 1 << 3;

enum CharClass : unsigned char {
  kTagContinue = 1,
  kHtmlWord = 2,
  kAttributeContinue = 4,
  kEntityContinue = 8,
  kTagQuestion = 16,  // a byte that may make the two readings of a tag differ
  kPlainStop = 32,    // a byte plain text does not skip
};

// The lexer's character classes: what continues a tag name, a word inside
// a tag, an attribute name and an entity.
const std::array<unsigned char, 256> kClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool high = c >= 0x80;
    const auto in = [c](const char* set) { return c != 0 && std::strchr(set, c) != nullptr; };
    unsigned char bits = 0;
    if (high || alnum || in(".-_:!#[")) bits |= kTagContinue;
    if (high || alnum || in(".-_:!#")) bits |= kHtmlWord;
    if (high || alnum || in(".-_:!#/")) bits |= kAttributeContinue;
    if (!high && (alnum || in("#.-_:"))) bits |= kEntityContinue;
    if (in("\"'<?")) bits |= kTagQuestion;
    if (in("<&\r\n")) bits |= kPlainStop;
    classes[static_cast<std::size_t>(c)] = bits;
  }
  return classes;
}();

bool Is(char c, CharClass what) { return (kClasses[static_cast<unsigned char>(c)] & what) != 0; }

// The offset of the first byte at or after i that plain text does not
// skip ('<', '&', CR, LF), or size. Most of a page is such text, so it is
// looked at sixteen bytes at a time where the processor allows.
std::size_t NextPlainStop(std::string_view text, std::size_t i) {
  const std::size_t size = text.size();
#if defined(__SSE2__)
  const __m128i lt = _mm_set1_epi8('<');
  const __m128i amp = _mm_set1_epi8('&');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (i + 16 <= size) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lt), _mm_cmpeq_epi8(bytes, amp)),
                                      _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    i += 16;
  }
#endif
  while (i < size && !Is(text[i], kPlainStop)) ++i;
  return i;
}
bool TagContinue(char c) { return Is(c, kTagContinue); }
bool HtmlWord(char c) { return Is(c, kHtmlWord); }
bool AttributeContinue(char c) { return Is(c, kAttributeContinue); }
bool EntityContinue(char c) { return Is(c, kEntityContinue); }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (Lower(text[k]) != word[k]) return false;
  }
  return true;
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (Lower(text[at + k]) != word[k]) return false;
  }
  return true;
}

bool Holds(std::string_view text, std::size_t from, std::size_t to, std::string_view what) {
  const std::size_t found = text.substr(0, to).find(what, from);
  return found != std::string_view::npos && found + what.size() <= to;
}

constexpr std::size_t npos = std::string_view::npos;

struct TagEnd {
  std::size_t end = npos;  // the offset of the tag's last byte, npos when unsure
  bool closingKept = false;  // a "/>" end leaves the closing flag as the '<' set it
};

// Whether [from, to) holds "<?" or "<%".
bool HoldsServerOpening(std::string_view text, std::size_t from, std::size_t to) {
  for (std::size_t at = text.find('<', from); at != npos && at < to; at = text.find('<', at + 1)) {
    if (at + 1 < text.size() && (text[at + 1] == '?' || text[at + 1] == '%')) return true;
  }
  return false;
}

// Where the lexer ends a tag whose name it does not know: at the first '>'.
TagEnd UnknownTagEnd(std::string_view text, std::size_t nameEnd) {
  const std::size_t close = text.find('>', nameEnd);
  if (close == npos) return {};
  return {close, close > nameEnd && text[close - 1] == '/'};
}

// Where the lexer ends a tag whose name it knows: attributes, values and
// quoted strings are followed, and a '>' inside quotes does not end it.
TagEnd KnownTagEnd(std::string_view text, std::size_t nameEnd) {
  enum { Other, Attribute, Value, Double, Single } state = Other;
  const std::size_t size = text.size();
  std::size_t i = nameEnd;
  if (i >= size) return {};
  if (text[i] == '>') return {i, false};
  if (text[i] == '/' && i + 1 < size && text[i + 1] == '>') return {i + 1, true};
  for (++i; i < size; ++i) {
    const char c = text[i];
    const char next = i + 1 < size ? text[i + 1] : '\0';
    switch (state) {
      case Other:
        if (c == '>') return {i, false};
        if (c == '"') state = Double;
        else if (c == '\'') state = Single;
        else if (c == '=') state = Value;
        else if (c == '/' && next == '>') return {i + 1, true};
        else if (c == '?' && next == '>') return {};
        else if (HtmlWord(c)) state = Attribute;
        break;
      case Attribute:
        if (!AttributeContinue(c)) {
          if (c == '>') return {i, false};
          state = c == '=' ? Value : Other;
        }
        break;
      case Value:
        if (!HtmlWord(c)) {
          if (c == '"' && text[i - 1] == '=') state = Double;
          else if (c == '\'' && text[i - 1] == '=') state = Single;
          else if (c == '>') return {i, false};
          else state = Other;
        }
        break;
      case Double:
      case Single: {
        const std::size_t quote = text.find(state == Double ? '"' : '\'', i);
        if (quote == npos) return {};
        i = quote;
        state = Other;
        break;
      }
    }
  }
  return {};
}

}  // namespace

bool PlainLineState(int lineState) { return (lineState & 0x3) == 0 && ((lineState >> 12) & 0xFF) == 0; }

PlainTextScan ScanPlainText(std::string_view text, LexerResume from, std::size_t upTo, std::size_t spacing) {
  PlainTextScan scan;
  scan.last = from;
  const std::size_t size = text.size();
  int state = from.lineState;
  std::size_t lastKept = from.position;
  std::size_t i = from.position;
  // A line end that an entity swallowed is not styled as text.
  bool lineEndPlain = true;
  const auto block = [&](std::size_t at) {
    scan.blockedAt = at;
    return scan;
  };
  while (i < size) {
    i = NextPlainStop(text, i);
    if (i >= size) break;
    const char c = text[i];
    const char next = i + 1 < size ? text[i + 1] : '\0';
    if (c == '\r' || c == '\n') {
      i += (c == '\r' && next == '\n') ? 2 : 1;
      if (lineEndPlain) {
        scan.last = {i, state};
        if (i - lastKept >= spacing) {
          scan.resumes.push_back(scan.last);
          lastKept = i;
        }
      }
      lineEndPlain = true;
      if (i >= upTo) break;
      continue;
    }
    if (c == '&') {
      std::size_t end = i + 1;
      while (end < size && EntityContinue(text[end])) ++end;
      if (end >= size) break;
      // The byte that ends an entity belongs to it, whatever it is.
      const char last = text[end];
      if (last == '<' || last == '\r' || last == '\n') {
        if (last == '<') return block(end);
        lineEndPlain = false;
        i = end;
        continue;
      }
      i = end + 1;
      continue;
    }
    // A '<' in plain text.
    if (next == '?') {
      // Only an XML header, closed by the first '>', is followed.
      if (!StartsWithNoCase(text, i + 2, "xml")) return block(i);
      const std::size_t close = text.find('>', i + 2);
      if (close == npos || close < i + 3 || text[close - 1] != '?' || Holds(text, i + 2, close, "<")) return block(i);
      i = close + 1;
      continue;
    }
    if (next == '%') return block(i);
    state |= kTagOpened;
    state &= ~kTagClosing;
    if (next == '!') {
      if (i + 3 < size && text[i + 2] == '-' && text[i + 3] == '-') {
        const std::size_t close = text.find("-->", i + 4);
        if (close == npos || HoldsServerOpening(text, i + 4, close)) return block(i);
        i = close + 3;
        continue;
      }
      // A declaration ends at its first '>' unless it holds a comment, a
      // bracketed block or a '<'.
      const std::size_t close = text.find('>', i + 2);
      if (close == npos || Holds(text, i + 2, close, "[") || Holds(text, i + 2, close, "--") ||
          Holds(text, i + 2, close, "<")) {
        return block(i);
      }
      i = close + 1;
      continue;
    }
    const bool closing = next == '/';
    if (closing) state |= kTagClosing;
    const std::size_t nameStart = i + 1 + (closing ? 1 : 0);
    std::size_t nameEnd = nameStart;
    while (nameEnd < size && TagContinue(text[nameEnd])) ++nameEnd;
    const std::string_view name = text.substr(nameStart, nameEnd - nameStart);
    if (!closing && (EqualsNoCase(name, "script") || EqualsNoCase(name, "comment"))) return block(i);
    // A '<' without a name is never a tag the lexer knows.
    const TagEnd unknown = UnknownTagEnd(text, nameEnd);
    if (unknown.end == npos) return block(i);
    TagEnd known = unknown;
    const std::string_view inside = text.substr(nameEnd, unknown.end - nameEnd);
    // Without quotes, a '/' or '?' before the '>' or a '<', both readings
    // end the tag at its first '>' alike.
    const bool plainTag =
        std::none_of(inside.begin(), inside.end(), [](char c) { return Is(c, kTagQuestion); }) && !unknown.closingKept;
    if (!plainTag) {
      if (!name.empty()) known = KnownTagEnd(text, nameEnd);
      if (known.end == npos || known.end != unknown.end || known.closingKept != unknown.closingKept ||
          Holds(text, i + 1, known.end, "<")) {
        return block(i);
      }
    }
    state &= ~kTagOpened;
    if (!known.closingKept) state &= ~kTagClosing;
    i = known.end + 1;
  }
  return scan;
}

}  // namespace html
