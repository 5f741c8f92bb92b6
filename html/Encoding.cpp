#include "html/Encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "html/CodePage.h"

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

// A browser's pre-scan of the start of a page for a <meta> that declares
// the encoding. It reads bytes, not characters, and lower-cases ASCII only.
class Prescan {
 public:
  explicit Prescan(std::string_view bytes) : text_(bytes.substr(0, std::min(bytes.size(), kPrescanBytes))) {}

  // The declared label, or nothing when no <meta> declares one.
  std::optional<std::string> Run() {
    while (pos_ < text_.size()) {
      if (text_.compare(pos_, 4, "<!--") == 0) {
        const std::size_t end = text_.find("-->", pos_ + 2);
        if (end == std::string_view::npos) return std::nullopt;
        pos_ = end + 3;
        continue;
      }
      if (StartsWithNoCase(text_, pos_, "<meta") && pos_ + 5 < text_.size() &&
          (IsBlank(Byte(pos_ + 5)) || text_[pos_ + 5] == '/')) {
        pos_ += 6;
        if (std::optional<std::string> label = MetaLabel()) return label;
        ++pos_;
        continue;
      }
      if (text_[pos_] == '<' && pos_ + 1 < text_.size() &&
          (IsAsciiLetter(Byte(pos_ + 1)) ||
           (text_[pos_ + 1] == '/' && pos_ + 2 < text_.size() && IsAsciiLetter(Byte(pos_ + 2))))) {
        while (pos_ < text_.size() && !IsBlank(Byte(pos_)) && text_[pos_] != '>') ++pos_;
        std::string name, value;
        while (NextAttribute(&name, &value)) {
        }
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

 private:
  unsigned char Byte(std::size_t at) const { return static_cast<unsigned char>(text_[at]); }

  // The attributes of one <meta>, read up to its end. A label counts only
  // when a charset attribute gives it, or a content attribute gives it
  // together with http-equiv="content-type".
  std::optional<std::string> MetaLabel() {
    std::array<std::string, 3> seen;  // http-equiv, content, charset: the first of each counts
    std::array<bool, 3> present{};
    bool gotPragma = false;
    std::optional<bool> needPragma;
    std::optional<std::string> label;
    std::string name, value;
    while (NextAttribute(&name, &value)) {
      int slot = -1;
      if (name == "http-equiv") slot = 0;
      if (name == "content") slot = 1;
      if (name == "charset") slot = 2;
      if (slot < 0 || present[slot]) continue;
      present[slot] = true;
      seen[slot] = value;
      if (slot == 0 && value == "content-type") gotPragma = true;
      if (slot == 1) {
        std::optional<std::string> fromContent = CharsetInContent(value);
        if (fromContent && !label) {
          label = std::move(fromContent);
          needPragma = true;
        }
      }
      if (slot == 2) {
        label = value;
        needPragma = false;
      }
    }
    if (!needPragma || (*needPragma && !gotPragma) || !label) return std::nullopt;
    const std::string_view trimmed = Trim(*label);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
  }

  static std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && IsBlank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
  }

  // The charset=... part of a Content-Type value (already lower-cased).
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

  // Reads one attribute at pos_. Returns false at the tag's end (pos_ then
  // rests on the ">") or at the end of the scanned bytes.
  bool NextAttribute(std::string* name, std::string* value) {
    name->clear();
    value->clear();
    while (pos_ < text_.size() && (IsBlank(Byte(pos_)) || text_[pos_] == '/')) ++pos_;
    if (pos_ >= text_.size() || text_[pos_] == '>') return false;
    while (true) {
      if (pos_ >= text_.size()) return false;
      const char c = text_[pos_];
      if (c == '=' && !name->empty()) {
        ++pos_;
        return ReadValue(value);
      }
      if (IsBlank(static_cast<unsigned char>(c))) break;
      if (c == '/' || c == '>') return true;
      name->push_back(LowerAscii(c));
      ++pos_;
    }
    while (pos_ < text_.size() && IsBlank(Byte(pos_))) ++pos_;
    if (pos_ >= text_.size()) return false;
    if (text_[pos_] != '=') return true;
    ++pos_;
    return ReadValue(value);
  }

  bool ReadValue(std::string* value) {
    while (pos_ < text_.size() && IsBlank(Byte(pos_))) ++pos_;
    if (pos_ >= text_.size()) return false;
    const char first = text_[pos_];
    if (first == '"' || first == '\'') {
      const std::size_t close = text_.find(first, pos_ + 1);
      if (close == std::string_view::npos) return false;
      for (std::size_t i = pos_ + 1; i < close; ++i) value->push_back(LowerAscii(text_[i]));
      pos_ = close + 1;
      return true;
    }
    if (first == '>') return true;
    while (pos_ < text_.size() && !IsBlank(Byte(pos_)) && text_[pos_] != '>') value->push_back(LowerAscii(text_[pos_++]));
    return pos_ < text_.size();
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

bool EncodingOfLabel(std::string_view label, Encoding* encoding) {
  static constexpr std::string_view kUtf8[] = {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8",
                                               "utf-8",             "utf8",          "x-unicode20utf8"};
  static constexpr std::string_view kWestern[] = {
      "ansi_x3.4-1968", "ascii",      "cp1252",    "cp819",      "csisolatin1",     "ibm819",
      "iso-8859-1",     "iso-ir-100", "iso8859-1", "iso88591",   "iso_8859-1",      "iso_8859-1:1987",
      "l1",             "latin1",     "us-ascii",  "windows-1252", "x-cp1252"};
  while (!label.empty() && IsBlank(static_cast<unsigned char>(label.front()))) label.remove_prefix(1);
  while (!label.empty() && IsBlank(static_cast<unsigned char>(label.back()))) label.remove_suffix(1);
  std::string lower(label);
  for (char& c : lower) c = LowerAscii(c);
  if (std::find(std::begin(kUtf8), std::end(kUtf8), lower) != std::end(kUtf8)) {
    *encoding = Encoding::Utf8;
    return true;
  }
  if (std::find(std::begin(kWestern), std::end(kWestern), lower) != std::end(kWestern)) {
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
  if (std::optional<std::string> label = Prescan(bytes).Run()) {
    Encoding declared;
    if (EncodingOfLabel(*label, &declared)) return {declared, {}};
    return {Encoding::Western, *label};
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
