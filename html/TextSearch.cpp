#include "html/TextSearch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "html/CodePage.h"
#include "html/Utf8.h"

namespace html {
namespace {

#include "html/UnicodeTables.inc"

// A byte of a UTF-8 page that belongs to no well-formed character: a unit
// of its own, above every code point, so that it matches only itself.
constexpr char32_t kLoneByte = 0x110000;

struct Unit {
  char32_t value;
  std::size_t length;
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

Unit UnitAt(std::string_view text, std::size_t pos, Encoding e) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (e == Encoding::Western) return {AnsiByteToUnicode(byte), 1};
  if (byte < 0x80) return {byte, 1};
  const Utf8Char c = DecodeUtf8Char(text, pos);
  if (!c.valid) return {kLoneByte + byte, 1};
  return {c.codePoint, c.length};
}

bool IsUnitStart(std::string_view text, std::size_t pos, Encoding e) {
  if (e == Encoding::Western || pos == 0 || !IsContinuation(static_cast<unsigned char>(text[pos]))) return true;
  return CharacterStart(text, pos, e) == pos;
}

// The unit that ends at pos (pos > 0).
Unit UnitBefore(std::string_view text, std::size_t pos, Encoding e) {
  if (e == Encoding::Western) return UnitAt(text, pos - 1, e);
  const std::size_t start = CharacterStart(text, pos - 1, e);
  const Unit unit = UnitAt(text, start, e);
  return start + unit.length == pos ? unit : UnitAt(text, pos - 1, e);
}

// Folding with fast tables for ASCII and for the bytes of a Western page.
struct Folding {
  std::array<char32_t, 128> ascii{};
  std::array<char32_t, 256> western{};
  Folding() {
    for (char32_t c = 0; c < 128; ++c) ascii[c] = FoldCase(c);
    for (int b = 0; b < 256; ++b) western[b] = FoldCase(AnsiByteToUnicode(static_cast<unsigned char>(b)));
  }
};

const Folding& Folds() {
  static const Folding folding;
  return folding;
}

class Matcher {
 public:
  Matcher(std::string_view text, std::string_view needle, Encoding e, const SearchOptions& options)
      : text_(text), e_(e), options_(options), folds_(Folds()) {
    for (std::size_t i = 0; i < needle.size();) {
      const Unit unit = UnitAt(needle, i, e);
      needle_.push_back(Key(unit.value));
      i += unit.length;
    }
  }

  // The bytes a match can start with: those of every character whose key
  // is the needle's first.
  std::array<bool, 256> FirstBytes() const {
    std::array<bool, 256> first{};
    std::vector<char32_t> characters{needle_[0]};
    if (!options_.matchCase) {
      for (const auto& [from, to] : kCaseFolds) {
        if (to == needle_[0]) characters.push_back(from);
      }
    }
    for (const char32_t c : characters) {
      if (c >= kLoneByte) {
        first[c - kLoneByte] = true;
      } else if (e_ == Encoding::Western) {
        const int byte = UnicodeToAnsiByte(c);
        if (byte >= 0) first[static_cast<unsigned char>(byte)] = true;
      } else {
        std::string bytes;
        AppendUtf8(c, &bytes);
        first[static_cast<unsigned char>(bytes[0])] = true;
      }
    }
    return first;
  }

  // The end of a match that starts at pos and ends by to, if there is one.
  std::optional<std::size_t> MatchAt(std::size_t pos, std::size_t to) const {
    if (!IsUnitStart(text_, pos, e_)) return std::nullopt;
    std::size_t at = pos;
    for (const char32_t wanted : needle_) {
      if (at >= to) return std::nullopt;
      const auto byte = static_cast<unsigned char>(text_[at]);
      char32_t key;
      std::size_t length = 1;
      if (options_.matchCase) {
        const Unit unit = UnitAt(text_, at, e_);
        key = unit.value;
        length = unit.length;
      } else if (e_ == Encoding::Western) {
        key = folds_.western[byte];
      } else if (byte < 0x80) {
        key = folds_.ascii[byte];
      } else {
        const Unit unit = UnitAt(text_, at, e_);
        key = Key(unit.value);
        length = unit.length;
      }
      if (key != wanted || at + length > to) return std::nullopt;
      at += length;
    }
    if (options_.wholeWord && !WholeWord(pos, at)) return std::nullopt;
    return at;
  }

 private:
  char32_t Key(char32_t value) const { return options_.matchCase || value >= kLoneByte ? value : FoldCase(value); }

  bool WholeWord(std::size_t start, std::size_t end) const {
    if (IsWordCharacter(UnitAt(text_, start, e_).value) && start > 0 &&
        IsWordCharacter(UnitBefore(text_, start, e_).value)) {
      return false;
    }
    if (IsWordCharacter(UnitBefore(text_, end, e_).value) && end < text_.size() &&
        IsWordCharacter(UnitAt(text_, end, e_).value)) {
      return false;
    }
    return true;
  }

  std::string_view text_;
  Encoding e_;
  SearchOptions options_;
  const Folding& folds_;
  std::vector<char32_t> needle_;
};

}  // namespace

char32_t FoldCase(char32_t codePoint) {
  if (codePoint < 0x80) return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + 32 : codePoint;
  const auto* end = std::end(kCaseFolds);
  const auto* at = std::lower_bound(std::begin(kCaseFolds), end, codePoint,
                                    [](const auto& entry, char32_t c) { return entry.first < c; });
  return at != end && at->first == codePoint ? at->second : codePoint;
}

bool IsWordCharacter(char32_t codePoint) {
  if (codePoint < 0x80) {
    return (codePoint >= '0' && codePoint <= '9') || (codePoint >= 'A' && codePoint <= 'Z') ||
           (codePoint >= 'a' && codePoint <= 'z') || codePoint == '_';
  }
  const auto* end = std::end(kWordRanges);
  const auto* at = std::upper_bound(std::begin(kWordRanges), end, codePoint,
                                    [](char32_t c, const auto& range) { return c < range.first; });
  return at != std::begin(kWordRanges) && codePoint <= (at - 1)->second;
}

std::optional<SearchMatch> FindText(std::string_view text, std::size_t from, std::size_t to,
                                    std::string_view needle, Encoding e, const SearchOptions& options) {
  to = std::min(to, text.size());
  if (needle.empty() || from >= to) return std::nullopt;
  const Matcher matcher(text, needle, e, options);
  const std::array<bool, 256> first = matcher.FirstBytes();
  const int count = static_cast<int>(std::count(first.begin(), first.end(), true));
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const int only = static_cast<int>(std::find(first.begin(), first.end(), true) - first.begin());
  if (options.forward) {
    std::size_t pos = from;
    while (pos < to) {
      if (count == 1) {
        const void* hit = std::memchr(text.data() + pos, only, to - pos);
        if (hit == nullptr) return std::nullopt;
        pos = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
      } else {
        while (pos < to && !first[byteAt(pos)]) ++pos;
        if (pos == to) return std::nullopt;
      }
      if (const auto end = matcher.MatchAt(pos, to)) return SearchMatch{pos, *end};
      ++pos;
    }
    return std::nullopt;
  }
  for (std::size_t pos = to; pos-- > from;) {
    if (!first[byteAt(pos)]) continue;
    if (const auto end = matcher.MatchAt(pos, to)) return SearchMatch{pos, *end};
  }
  return std::nullopt;
}

}  // namespace html
