#include "tavel/textview/EntityCodec.h"

#include <algorithm>

#include "tavel/textview/TextDiff.h"

namespace tavel {
namespace {

struct Entity {
  std::string_view name;
  std::string_view western;
  std::string_view utf8;

  std::string_view Character(html::Encoding e) const { return e == html::Encoding::Utf8 ? utf8 : western; }
};

// The entities shown as characters, and the characters typed text encodes.
constexpr Entity kEntities[] = {
    {"auml", "\xE4", "\xC3\xA4"}, {"Auml", "\xC4", "\xC3\x84"}, {"ouml", "\xF6", "\xC3\xB6"},
    {"Ouml", "\xD6", "\xC3\x96"}, {"uuml", "\xFC", "\xC3\xBC"}, {"Uuml", "\xDC", "\xC3\x9C"},
    {"szlig", "\xDF", "\xC3\x9F"}, {"lt", "<", "<"},              {"gt", ">", ">"},
    {"amp", "&", "&"},               {"quot", "\"", "\""},
};

constexpr std::string_view kNbsp = "&nbsp;";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The length of the character reference at text[at] ("&name;", "&#123;" or
// "&#x1F;"), or 0 when none starts there.
std::size_t ReferenceLength(std::string_view text, std::size_t at) {
  std::size_t i = at + 1;
  if (i < text.size() && text[i] == '#') {
    ++i;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    const std::size_t digits = i;
    while (i < text.size() && (hex ? IsHexDigit(text[i]) : IsDigit(text[i]))) ++i;
    if (i == digits) return 0;
  } else {
    if (i >= text.size() || !IsLetter(text[i])) return 0;
    while (i < text.size() && (IsLetter(text[i]) || IsDigit(text[i]))) ++i;
  }
  return i < text.size() && text[i] == ';' ? i + 1 - at : 0;
}

// The entity that the reference of the given length at text[at] names.
const Entity* TableEntity(std::string_view text, std::size_t at, std::size_t length) {
  if (length < 3) return nullptr;
  const std::string_view name = text.substr(at + 1, length - 2);
  for (const Entity& entity : kEntities) {
    if (entity.name == name) return &entity;
  }
  return nullptr;
}

// The entity whose character starts text at at, if any.
const Entity* EntityAt(std::string_view text, std::size_t at, html::Encoding e) {
  for (const Entity& entity : kEntities) {
    if (text.substr(at).starts_with(entity.Character(e))) return &entity;
  }
  return nullptr;
}

class UnitBuilder {
 public:
  explicit UnitBuilder(DecodedStretch& decoded) : decoded_(decoded) {}

  void Literal(char c, std::size_t rawAt) {
    std::vector<TextUnit>& units = decoded_.units;
    if (!units.empty() && units.back().literal && units.back().hiddenLength == 0 &&
        units.back().rawStart + units.back().rawLength == rawAt) {
      ++units.back().shownLength;
      ++units.back().rawLength;
    } else {
      units.push_back({decoded_.shown.size(), 1, rawAt, 1, 0, true});
    }
    decoded_.shown += c;
  }

  void Whole(std::string_view shown, std::size_t rawAt, std::size_t rawLength) {
    decoded_.units.push_back({decoded_.shown.size(), shown.size(), rawAt, rawLength, 0, false});
    decoded_.shown += shown;
  }

  // A core never begins with a TAB, so there is always a unit before one.
  void Hidden() { ++decoded_.units.back().hiddenLength; }

 private:
  DecodedStretch& decoded_;
};

// Builds the core of a rewritten stretch from chunks: the source bytes of
// the runs of shown text that were kept, and typed text encoded.
class CoreWriter {
 public:
  CoreWriter(std::string_view raw, const DecodedStretch& decoded) : raw_(raw), decoded_(decoded) {}

  void Typed(std::string_view text) {
    const std::size_t chunkStart = out_.size();
    out_ += EncodeText(text, decoded_.encoding);
    Joined(chunkStart);
  }

  // Shown characters [from, to) were left as they were. The TABs between
  // two kept characters stay; those next to a removed character go with it.
  // keepEndGap: text is typed right after to, and the next kept character
  // follows it, so the TABs there (a line's indentation) stay, before it.
  void Kept(std::size_t from, std::size_t to, bool keepEndGap) {
    const std::size_t chunkStart = out_.size();
    const std::vector<TextUnit>& units = decoded_.units;
    auto unit = std::upper_bound(units.begin(), units.end(), from,
                                 [](std::size_t at, const TextUnit& u) { return at < u.shownStart; });
    --unit;
    for (; unit != units.end() && unit->shownStart < to; ++unit) {
      const std::size_t unitEnd = unit->shownStart + unit->shownLength;
      const std::size_t lo = std::max(from, unit->shownStart);
      const std::size_t hi = std::min(to, unitEnd);
      if (unit->literal) {
        out_ += raw_.substr(unit->rawStart + (lo - unit->shownStart), hi - lo);
      } else if (lo == unit->shownStart && hi == unitEnd) {
        const std::string_view bytes = raw_.substr(unit->rawStart, unit->rawLength);
        // A lone LF right after a lone CR would make one line break of two.
        out_ += bytes == "\n" && !out_.empty() && out_.back() == '\r' ? "\r\n" : bytes;
      } else {
        out_ += EncodeText(std::string_view(decoded_.shown).substr(lo, hi - lo), decoded_.encoding);
      }
      if (hi == unitEnd && (hi < to || keepEndGap)) {
        out_ += raw_.substr(unit->rawStart + unit->rawLength, unit->hiddenLength);
      }
    }
    Joined(chunkStart);
  }

  std::string Take() { return std::move(out_); }

 private:
  // A bare "&" with letters up to the end of a kept run (a source "&lt"
  // without ";") could become an entity with what now follows it, and so
  // show another character; then its "&" is spelt "&amp;".
  void Joined(std::size_t chunkStart) {
    if (chunkStart == out_.size()) return;
    if (bareReference_ != std::string::npos &&
        (IsLetter(out_[chunkStart]) || out_[chunkStart] == ';')) {
      out_.insert(bareReference_ + 1, "amp;");
      chunkStart += 4;
    }
    std::size_t i = out_.size();
    while (i > chunkStart && IsLetter(out_[i - 1])) --i;
    bareReference_ = i > chunkStart && out_[i - 1] == '&' ? i - 1 : std::string::npos;
  }

  std::string_view raw_;
  const DecodedStretch& decoded_;
  std::string out_;
  std::size_t bareReference_ = std::string::npos;
};

// A character reference shown as it stands (one the table does not turn
// into a character) means that reference, whether it was typed whole or made
// by typing next to text that was there: "&copy;" typed over "c" is the same
// sign as "&copy;" typed over "x". So no run of kept text may cover part of
// such a reference in the edited text: those runs are cut back, and the
// reference is written as typed. A reference that lies within one kept run
// was not touched and keeps its source bytes.
std::vector<MatchingRun> WithoutTouchedReferences(std::vector<MatchingRun> runs, std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> touched;  // [start, end) in text
  std::size_t run = 0;
  for (std::size_t i = text.find('&'); i != std::string_view::npos; i = text.find('&', i + 1)) {
    const std::size_t length = ReferenceLength(text, i);
    if (length == 0 || TableEntity(text, i, length)) continue;
    while (run < runs.size() && runs[run].afterStart + runs[run].length <= i) ++run;
    const bool keptWhole = run < runs.size() && runs[run].afterStart <= i &&
                           i + length <= runs[run].afterStart + runs[run].length;
    if (!keptWhole) touched.emplace_back(i, i + length);
    i += length - 1;
  }
  if (touched.empty()) return runs;

  std::vector<MatchingRun> cut;
  cut.reserve(runs.size() + touched.size());
  std::size_t t = 0;
  for (const MatchingRun& kept : runs) {
    std::size_t from = kept.afterStart;
    const std::size_t end = kept.afterStart + kept.length;
    while (from < end) {
      while (t < touched.size() && touched[t].second <= from) ++t;
      const std::size_t stop = t < touched.size() ? std::min(end, touched[t].first) : end;
      if (stop > from) cut.push_back({kept.beforeStart + (from - kept.afterStart), from, stop - from});
      if (stop == end) break;
      from = std::min(end, touched[t].second);
    }
  }
  return cut;
}

}  // namespace

DecodedStretch DecodeStretch(std::string_view raw, html::Encoding encoding) {
  DecodedStretch decoded;
  decoded.encoding = encoding;
  std::size_t start = 0;
  while (start < raw.size() && IsBlank(raw[start])) ++start;
  std::size_t end = raw.size();
  while (end > start && IsBlank(raw[end - 1])) --end;
  decoded.coreStart = start;
  decoded.coreLength = end - start;

  UnitBuilder units(decoded);
  for (std::size_t i = start; i < end;) {
    const char c = raw[i];
    if (c == '\t') {
      units.Hidden();
      ++i;
    } else if (c == '\r' || c == '\n') {
      const std::size_t length = c == '\r' && i + 1 < end && raw[i + 1] == '\n' ? 2 : 1;
      units.Whole("\r", i, length);
      i += length;
    } else if (c == '\0') {
      units.Whole(kNbsp, i, 1);
      ++i;
    } else if (c == '&') {
      const std::size_t length = ReferenceLength(raw.substr(0, end), i);
      if (const Entity* entity = TableEntity(raw, i, length)) {
        units.Whole(entity->Character(encoding), i, length);
        i += length;
      } else {
        units.Literal(c, i);
        ++i;
      }
    } else {
      units.Literal(c, i);
      ++i;
    }
  }
  return decoded;
}

std::string EncodeText(std::string_view text, html::Encoding encoding) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (c == '\0') {
      out += kNbsp;
    } else if (c == '&') {
      const std::size_t length = ReferenceLength(text, i);
      if (length > 0 && !TableEntity(text, i, length)) {
        out += text.substr(i, length);
        i += length - 1;
      } else {
        out += "&amp;";
      }
    } else if (const Entity* entity = EntityAt(text, i, encoding)) {
      out += '&';
      out += entity->name;
      out += ';';
      i += entity->Character(encoding).size() - 1;
    } else {
      out += c;
    }
  }
  return out;
}

std::string ReencodeStretch(std::string_view raw, const DecodedStretch& decoded, std::string_view text) {
  if (text == decoded.shown) return std::string(raw);
  // Compared in whole characters: "ä" changed to "ö" in a UTF-8 page shares
  // a first byte with it, yet "ö" is typed text.
  std::vector<MatchingRun> runs =
      WholeCharacterRuns(MatchingRuns(decoded.shown, text), decoded.shown, text, decoded.encoding);
  // Lines typed at the start of a line are taken as typed at the end of the
  // line before: "one|two" with "new|" typed before "two" keeps the line
  // break after "one" and the indentation of "two" with their own lines.
  for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
    MatchingRun& kept = runs[i];
    MatchingRun& next = runs[i + 1];
    if (kept.beforeStart + kept.length != next.beforeStart) continue;
    while (kept.length > 1 && decoded.shown[next.beforeStart - 1] == '\r' && text[next.afterStart - 1] == '\r') {
      --kept.length;
      --next.beforeStart;
      --next.afterStart;
      ++next.length;
    }
  }

  runs = WithoutTouchedReferences(std::move(runs), text);

  CoreWriter core(raw, decoded);
  std::size_t textAt = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const MatchingRun& run = runs[i];
    const std::size_t keptEnd = run.beforeStart + run.length;
    core.Typed(text.substr(textAt, run.afterStart - textAt));
    core.Kept(run.beforeStart, keptEnd, i + 1 < runs.size() && runs[i + 1].beforeStart == keptEnd);
    textAt = run.afterStart + run.length;
  }
  core.Typed(text.substr(textAt));

  std::string out(raw.substr(0, decoded.coreStart));
  out += core.Take();
  out += raw.substr(decoded.coreStart + decoded.coreLength);
  return out;
}

std::string PieceTextFromEditor(std::string_view edited) {
  std::string text;
  text.reserve(edited.size());
  for (std::size_t i = 0; i < edited.size(); ++i) {
    if (edited[i] == '\r' && i + 1 < edited.size() && edited[i + 1] == '\n') ++i;
    text += edited[i] == '\n' ? '\r' : edited[i];
  }
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
  return first < last ? std::string(first, last) : std::string();
}

std::string EditorTextFromPiece(std::string_view text) {
  std::string shown;
  shown.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\r') {
      shown += "\r\n";
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace tavel
