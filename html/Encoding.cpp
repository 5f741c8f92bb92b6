#include "html/Encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "html/CodePage.h"
#include "html/TagSyntax.h"

namespace html {
namespace {

constexpr std::size_t kPrescanBytes = 1024;

bool IsBlank(unsigned char c) { return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20; }

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view word) {
  if (text.size() - pos < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (LowerAscii(text[pos + i]) != word[i]) return false;
  }
  return true;
}

void AppendReference(char32_t codePoint, std::string* out) {
  *out += "&#" + std::to_string(static_cast<std::uint32_t>(codePoint)) + ';';
}

void AppendEncoded(char32_t codePoint, Encoding e, std::string* out) {
  if (e == Encoding::Utf8) {
    AppendUtf8(codePoint, out);
    return;
  }
  const int byte = UnicodeToAnsiByte(codePoint);
  if (byte >= 0) {
    out->push_back(static_cast<char>(byte));
  } else {
    AppendReference(codePoint, out);
  }
}

// Every label of the WHATWG Encoding Standard, generated from the table
// encodings.json of its repository (github.com/whatwg/encoding, commit
// a985b62): each encoding's name, then its labels, one space between two.
struct LabelsOf {
  std::string_view name;
  std::string_view labels;
};
constexpr LabelsOf kEncodingLabels[] = {
    {"UTF-8", "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8"},
    {"IBM866", "866 cp866 csibm866 ibm866"},
    {"ISO-8859-2", "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2"},
    {"ISO-8859-3", "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3"},
    {"ISO-8859-4", "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4"},
    {"ISO-8859-5", "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 iso_8859-5 iso_8859-5:1988"},
    {"ISO-8859-6",
     "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 "
     "iso-8859-6-e iso-8859-6-i iso-ir-127 iso8859-6 iso88596 iso_8859-6 "
     "iso_8859-6:1987"},
    {"ISO-8859-7",
     "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 iso8859-7 "
     "iso88597 iso_8859-7 iso_8859-7:1987 sun_eu_greek"},
    {"ISO-8859-8",
     "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 "
     "iso8859-8 iso88598 iso_8859-8 iso_8859-8:1988 visual"},
    {"ISO-8859-8-I", "csiso88598i iso-8859-8-i logical"},
    {"ISO-8859-10", "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6"},
    {"ISO-8859-13", "iso-8859-13 iso8859-13 iso885913"},
    {"ISO-8859-14", "iso-8859-14 iso8859-14 iso885914"},
    {"ISO-8859-15", "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9"},
    {"ISO-8859-16", "iso-8859-16"},
    {"KOI8-R", "cskoi8r koi koi8 koi8-r koi8_r"},
    {"KOI8-U", "koi8-ru koi8-u"},
    {"macintosh", "csmacintosh mac macintosh x-mac-roman"},
    {"windows-874", "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874"},
    {"windows-1250", "cp1250 windows-1250 x-cp1250"},
    {"windows-1251", "cp1251 windows-1251 x-cp1251"},
    {"windows-1252",
     "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 "
     "iso8859-1 iso88591 iso_8859-1 iso_8859-1:1987 l1 latin1 us-ascii windows-1252 "
     "x-cp1252"},
    {"windows-1253", "cp1253 windows-1253 x-cp1253"},
    {"windows-1254",
     "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 "
     "iso_8859-9:1989 l5 latin5 windows-1254 x-cp1254"},
    {"windows-1255", "cp1255 windows-1255 x-cp1255"},
    {"windows-1256", "cp1256 windows-1256 x-cp1256"},
    {"windows-1257", "cp1257 windows-1257 x-cp1257"},
    {"windows-1258", "cp1258 windows-1258 x-cp1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic x-mac-ukrainian"},
    {"GBK", "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk"},
    {"gb18030", "gb18030"},
    {"Big5", "big5 big5-hkscs cn-big5 csbig5 x-x-big5"},
    {"EUC-JP", "cseucpkdfmtjapanese euc-jp x-euc-jp"},
    {"ISO-2022-JP", "csiso2022jp iso-2022-jp"},
    {"Shift_JIS", "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis"},
    {"EUC-KR",
     "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 "
     "ksc5601 ksc_5601 windows-949"},
    {"replacement", "csiso2022kr hz-gb-2312 iso-2022-cn iso-2022-cn-ext iso-2022-kr replacement"},
    {"UTF-16BE", "unicodefffe utf-16be"},
    {"UTF-16LE", "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le"},
    {"x-user-defined", "x-user-defined"},
};

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && IsBlank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::string LowerAsciiText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

// What the pre-scan found: the encoding's name in the standard's table, and
// the label as the page gives it (trimmed, ASCII letters in lower case).
struct Declared {
  std::string_view name;
  std::string label;
};

// A browser's pre-scan of the start of a page for a <meta> that declares
// the encoding, step by step as the HTML standard gives it. It reads bytes,
// not characters, and lower-cases ASCII only. Running out of bytes anywhere
// ends it with nothing found: a <meta> counts only when read to its ">".
class Prescan {
 public:
  explicit Prescan(std::string_view bytes) : text_(bytes.substr(0, std::min(bytes.size(), kPrescanBytes))) {}

  std::optional<Declared> Run() {
    // A page that starts "<?x" in UTF-16 is UTF-16, whatever it declares.
    if (text_.starts_with(std::string_view("<\0?\0x\0", 6))) return Declared{"UTF-16LE", "utf-16le"};
    if (text_.starts_with(std::string_view("\0<\0?\0x", 6))) return Declared{"UTF-16BE", "utf-16be"};
    if (std::optional<Declared> found = ScanTags()) return found;
    return XmlDeclaration();
  }

 private:
  enum class Sniffed { Attribute, TagEnd, OutOfBytes };

  unsigned char Byte(std::size_t at) const { return static_cast<unsigned char>(text_[at]); }
  bool AtEnd() const { return pos_ >= text_.size(); }

  std::optional<Declared> ScanTags() {
    std::string name, value;
    while (!AtEnd()) {
      if (OpensComment(text_, pos_)) {
        const std::size_t end = CommentEnd(text_, pos_);
        if (end == std::string_view::npos) return std::nullopt;
        pos_ = end;
        continue;
      }
      if (StartsWithNoCase(text_, pos_, "<meta") && pos_ + 5 < text_.size() &&
          (IsBlank(Byte(pos_ + 5)) || text_[pos_ + 5] == '/')) {
        pos_ += 5;
        bool outOfBytes = false;
        if (std::optional<Declared> found = Meta(&outOfBytes)) return found;
        if (outOfBytes) return std::nullopt;
        ++pos_;  // past the meta's ">"
        continue;
      }
      if (text_[pos_] == '<' && pos_ + 1 < text_.size() &&
          (IsAsciiLetter(Byte(pos_ + 1)) ||
           (text_[pos_ + 1] == '/' && pos_ + 2 < text_.size() && IsAsciiLetter(Byte(pos_ + 2))))) {
        // Another tag: its attributes are read as a meta's are, so a ">"
        // inside a quoted value does not end it.
        while (!AtEnd() && !IsBlank(Byte(pos_)) && text_[pos_] != '>') ++pos_;
        Sniffed sniffed;
        while ((sniffed = GetAttribute(&name, &value)) == Sniffed::Attribute) {
        }
        if (sniffed == Sniffed::OutOfBytes) return std::nullopt;
        ++pos_;
        continue;
      }
      if (text_[pos_] == '<' && pos_ + 1 < text_.size() &&
          (text_[pos_ + 1] == '!' || text_[pos_ + 1] == '/' || text_[pos_ + 1] == '?')) {
        const std::size_t end = text_.find('>', pos_ + 1);
        if (end == std::string_view::npos) return std::nullopt;
        pos_ = end + 1;
        continue;
      }
      ++pos_;
    }
    return std::nullopt;
  }

  // The attributes of one <meta>, read up to its ">" (pos_ then rests on
  // it). Only the first attribute of each name counts. A label counts when a
  // charset attribute gives it, or a content attribute gives it together
  // with http-equiv="content-type"; one that names no encoding is no
  // declaration at all.
  std::optional<Declared> Meta(bool* outOfBytes) {
    bool seenHttpEquiv = false, seenContent = false, seenCharset = false;
    bool gotPragma = false;
    std::optional<bool> needPragma;
    bool charsetSet = false;  // a charset was given, named or not (then name is empty)
    Declared charset;
    std::string name, value;
    while (true) {
      const Sniffed sniffed = GetAttribute(&name, &value);
      if (sniffed == Sniffed::OutOfBytes) {
        *outOfBytes = true;
        return std::nullopt;
      }
      if (sniffed == Sniffed::TagEnd) break;
      if (name == "http-equiv" && !seenHttpEquiv) {
        seenHttpEquiv = true;
        if (value == "content-type") gotPragma = true;
      } else if (name == "content" && !seenContent) {
        seenContent = true;
        if (std::optional<std::string> label = CharsetInContent(value)) {
          const std::string_view encoding = EncodingNameOfLabel(*label);
          if (!encoding.empty() && !charsetSet) {
            charset = {encoding, std::string(TrimBlanks(*label))};
            charsetSet = true;
            needPragma = true;
          }
        }
      } else if (name == "charset" && !seenCharset) {
        seenCharset = true;
        charset = {EncodingNameOfLabel(value), std::string(TrimBlanks(value))};
        charsetSet = true;
        needPragma = false;
      }
    }
    if (!needPragma || (*needPragma && !gotPragma) || charset.name.empty()) return std::nullopt;
    // A page whose meta reads as ASCII is not UTF-16.
    if (charset.name == "UTF-16LE" || charset.name == "UTF-16BE") charset.name = "UTF-8";
    if (charset.name == "x-user-defined") charset.name = "windows-1252";
    return charset;
  }

  // The label of the charset=... part of a Content-Type value (already
  // lower-cased), as it stands.
  static std::optional<std::string> CharsetInContent(std::string_view content) {
    std::size_t pos = 0;
    while (true) {
      const std::size_t found = content.find("charset", pos);
      if (found == std::string_view::npos) return std::nullopt;
      pos = found + 7;
      while (pos < content.size() && IsBlank(static_cast<unsigned char>(content[pos]))) ++pos;
      if (pos >= content.size() || content[pos] != '=') continue;
      ++pos;
      while (pos < content.size() && IsBlank(static_cast<unsigned char>(content[pos]))) ++pos;
      if (pos >= content.size()) return std::nullopt;
      if (content[pos] == '"' || content[pos] == '\'') {
        const std::size_t close = content.find(content[pos], pos + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return std::string(content.substr(pos + 1, close - pos - 1));
      }
      std::size_t end = pos;
      while (end < content.size() && !IsBlank(static_cast<unsigned char>(content[end])) && content[end] != ';') ++end;
      return std::string(content.substr(pos, end - pos));
    }
  }

  // Reads one attribute at pos_, its name and value with ASCII letters in
  // lower case. TagEnd: the tag's ">" is at pos_.
  Sniffed GetAttribute(std::string* name, std::string* value) {
    name->clear();
    value->clear();
    while (!AtEnd() && (IsBlank(Byte(pos_)) || text_[pos_] == '/')) ++pos_;
    if (AtEnd()) return Sniffed::OutOfBytes;
    if (text_[pos_] == '>') return Sniffed::TagEnd;
    while (true) {
      if (AtEnd()) return Sniffed::OutOfBytes;
      const char c = text_[pos_];
      if (c == '=' && !name->empty()) {
        ++pos_;
        return Value(value);
      }
      if (IsBlank(static_cast<unsigned char>(c))) break;
      if (c == '/' || c == '>') return Sniffed::Attribute;
      name->push_back(LowerAscii(c));
      ++pos_;
    }
    while (!AtEnd() && IsBlank(Byte(pos_))) ++pos_;
    if (AtEnd()) return Sniffed::OutOfBytes;
    if (text_[pos_] != '=') return Sniffed::Attribute;
    ++pos_;
    return Value(value);
  }

  Sniffed Value(std::string* value) {
    while (!AtEnd() && IsBlank(Byte(pos_))) ++pos_;
    if (AtEnd()) return Sniffed::OutOfBytes;
    const char first = text_[pos_];
    if (first == '"' || first == '\'') {
      const std::size_t close = text_.find(first, pos_ + 1);
      if (close == std::string_view::npos) return Sniffed::OutOfBytes;
      *value = LowerAsciiText(text_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
      return Sniffed::Attribute;
    }
    if (first == '>') return Sniffed::Attribute;
    while (true) {
      value->push_back(LowerAscii(text_[pos_++]));
      if (AtEnd()) return Sniffed::OutOfBytes;
      if (IsBlank(Byte(pos_)) || text_[pos_] == '>') return Sniffed::Attribute;
    }
  }

  // The encoding="..." of an XML declaration that opens the page, read
  // within the declaration up to its first ">".
  std::optional<Declared> XmlDeclaration() const {
    if (!text_.starts_with("<?xml")) return std::nullopt;
    const std::size_t end = text_.find('>');
    std::size_t at = text_.find("encoding");
    if (end == std::string_view::npos || at == std::string_view::npos || at > end) return std::nullopt;
    at += 8;
    while (at < end && Byte(at) <= 0x20) ++at;
    if (at >= end || text_[at] != '=') return std::nullopt;
    ++at;
    while (at < end && Byte(at) <= 0x20) ++at;
    if (at >= end || (text_[at] != '"' && text_[at] != '\'')) return std::nullopt;
    const std::size_t close = text_.find(text_[at], at + 1);
    if (close == std::string_view::npos || close > end) return std::nullopt;
    const std::string_view label = text_.substr(at + 1, close - at - 1);
    if (std::any_of(label.begin(), label.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; })) {
      return std::nullopt;
    }
    Declared declared{EncodingNameOfLabel(label), LowerAsciiText(label)};
    if (declared.name.empty()) return std::nullopt;
    if (declared.name == "UTF-16LE" || declared.name == "UTF-16BE") declared.name = "UTF-8";
    return declared;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

template <typename Append, typename AppendInvalid>
void ForEachChar(std::string_view bytes, Append append, AppendInvalid appendInvalid) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t ascii = AsciiPrefix(bytes, pos);
    for (std::size_t i = pos; i < ascii; ++i) append(static_cast<char32_t>(bytes[i]));
    pos = ascii;
    if (pos >= bytes.size()) break;
    const Utf8Char c = DecodeUtf8Char(bytes, pos);
    if (c.valid) {
      append(c.codePoint);
    } else {
      appendInvalid(bytes.substr(pos, c.length));
    }
    pos += c.length;
  }
}

}  // namespace

std::string_view EncodingNameOfLabel(std::string_view label) {
  const std::string lower = LowerAsciiText(TrimBlanks(label));
  if (lower.empty()) return {};
  for (const LabelsOf& entry : kEncodingLabels) {
    std::string_view labels = entry.labels;
    while (!labels.empty()) {
      const std::size_t space = labels.find(' ');
      if (labels.substr(0, space) == lower) return entry.name;
      if (space == std::string_view::npos) break;
      labels.remove_prefix(space + 1);
    }
  }
  return {};
}

bool EncodingOfLabel(std::string_view label, Encoding* encoding) {
  const std::string_view name = EncodingNameOfLabel(label);
  if (name == "UTF-8") {
    *encoding = Encoding::Utf8;
    return true;
  }
  if (name == "windows-1252") {
    *encoding = Encoding::Western;
    return true;
  }
  return false;
}

const char* EncodingName(Encoding e) { return e == Encoding::Utf8 ? "UTF-8" : "Western (windows-1252)"; }

std::string UnsupportedEncodingText(std::string_view label) {
  return "This page declares the encoding \"" + std::string(label) +
         "\", which cannot be shown here. It is shown as Western (windows-1252); its bytes are kept as they "
         "are; the Encoding menu chooses another encoding.";
}

EncodingGuess DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return {Encoding::Utf8, {}};
  // A UTF-16 page starts with its byte order mark, read before any meta.
  if (bytes.starts_with("\xFF\xFE")) return {Encoding::Western, "utf-16le"};
  if (bytes.starts_with("\xFE\xFF")) return {Encoding::Western, "utf-16be"};
  if (std::optional<Declared> declared = Prescan(bytes).Run()) {
    if (declared->name == "UTF-8") return {Encoding::Utf8, {}};
    if (declared->name == "windows-1252") return {Encoding::Western, {}};
    return {Encoding::Western, std::move(declared->label)};
  }
  bool multibyte = false;
  if (IsValidUtf8(bytes, &multibyte) && multibyte) return {Encoding::Utf8, {}};
  return {Encoding::Western, {}};
}

Encoding TextEncoding(std::string_view text) { return IsValidUtf8(text) ? Encoding::Utf8 : Encoding::Western; }

std::string DecodeToUtf8(std::string_view bytes, Encoding e) {
  if (e == Encoding::Western) return AnsiToUtf8(bytes);
  std::string out;
  out.reserve(bytes.size());
  ForEachChar(
      bytes, [&out](char32_t cp) { AppendUtf8(cp, &out); },
      [&out](std::string_view) { AppendUtf8(0xFFFD, &out); });
  return out;
}

std::string EncodeFromUtf8(std::string_view utf8, Encoding e) {
  if (e == Encoding::Utf8 && IsValidUtf8(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  ForEachChar(
      utf8, [&out, e](char32_t cp) { AppendEncoded(cp, e, &out); },
      [&out, e](std::string_view) { AppendEncoded(0xFFFD, e, &out); });
  return out;
}

std::u16string DecodeToUtf16(std::string_view bytes, Encoding e) {
  if (e == Encoding::Western) return AnsiToUtf16(bytes);
  std::u16string out;
  out.reserve(bytes.size());
  ForEachChar(
      bytes,
      [&out](char32_t cp) {
        if (cp < 0x10000) {
          out.push_back(static_cast<char16_t>(cp));
        } else {
          out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
          out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
      },
      [&out](std::string_view invalid) {
        for (char c : invalid) out.push_back(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(c)));
      });
  return out;
}

std::string EncodeFromUtf16(std::u16string_view text, Encoding e) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      AppendEncoded(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00), e, &out);
      ++i;
    } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
      out.push_back(static_cast<char>(unit - 0xDC00));
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendEncoded(0xFFFD, e, &out);
    } else {
      AppendEncoded(unit, e, &out);
    }
  }
  return out;
}

std::size_t CharacterStart(std::string_view bytes, std::size_t pos, Encoding e) {
  if (e == Encoding::Western || pos == 0 || pos >= bytes.size()) return pos;
  for (std::size_t back = 1; back <= 3 && back <= pos; ++back) {
    const auto b = static_cast<unsigned char>(bytes[pos - back]);
    if (b < 0x80 || b > 0xBF) {
      const Utf8Char c = DecodeUtf8Char(bytes, pos - back);
      return c.valid && c.length > back ? pos - back : pos;
    }
  }
  return pos;
}

}  // namespace html
