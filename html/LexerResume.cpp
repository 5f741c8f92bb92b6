#include "html/LexerResume.h"

#include <array>
#include <cstring>
#include <string>

namespace html {
namespace {

constexpr int kTagOpened = 1 << 2;
constexpr int kTagClosing = 1 << 3;

bool AsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The lexer's character classes: what continues a tag name, an attribute
// name, a word inside a tag, and an entity.
bool TagContinue(unsigned char c) { return c >= 0x80 || AsciiAlnum(c) || std::strchr(".-_:!#[", c) != nullptr; }
bool HtmlWord(unsigned char c) { return c >= 0x80 || AsciiAlnum(c) || std::strchr(".-_:!#", c) != nullptr; }
bool AttributeContinue(unsigned char c) { return c >= 0x80 || AsciiAlnum(c) || std::strchr(".-_:!#/", c) != nullptr; }
bool EntityContinue(unsigned char c) { return c < 0x80 && (AsciiAlnum(c) || std::strchr("#.-_:", c) != nullptr); }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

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

// Every byte plain text treats alike is skipped in one step.
const std::array<bool, 256> kPlainStop = [] {
  std::array<bool, 256> stop{};
  for (const unsigned char c : {'<', '&', '\r', '\n'}) stop[c] = true;
  return stop;
}();

constexpr std::size_t npos = std::string_view::npos;

struct TagEnd {
  std::size_t end = npos;  // the offset of the tag's last byte, npos when unsure
  bool closingKept = false;  // a "/>" end leaves the closing flag as the '<' set it
};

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
    const auto c = static_cast<unsigned char>(text[i]);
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
        if (c == '"') state = Other;
        break;
      case Single:
        if (c == '\'') state = Other;
        break;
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
    while (i < size && !kPlainStop[static_cast<unsigned char>(text[i])]) ++i;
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
      while (end < size && EntityContinue(static_cast<unsigned char>(text[end]))) ++end;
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
        if (close == npos || Holds(text, i + 4, close, "<?") || Holds(text, i + 4, close, "<%")) return block(i);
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
    std::size_t nameEnd = i + 1 + (closing ? 1 : 0);
    std::string name;
    while (nameEnd < size && TagContinue(static_cast<unsigned char>(text[nameEnd]))) {
      if (name.size() <= 8) name.push_back(Lower(text[nameEnd]));
      ++nameEnd;
    }
    if (!closing && (name == "script" || name == "comment")) return block(i);
    // A '<' without a name is never a tag the lexer knows.
    const TagEnd unknown = UnknownTagEnd(text, nameEnd);
    const TagEnd known = name.empty() ? unknown : KnownTagEnd(text, nameEnd);
    if (known.end == npos || known.end != unknown.end || known.closingKept != unknown.closingKept ||
        Holds(text, i + 1, known.end, "<")) {
      return block(i);
    }
    state &= ~kTagOpened;
    if (!known.closingKept) state &= ~kTagClosing;
    i = known.end + 1;
  }
  return scan;
}

}  // namespace html
