// The encoding scan: DetectEncoding agrees with a reference reader of the
// HTML standard's pre-scan written below, straight from its steps ("prescan
// a byte stream to determine its encoding", "get an attribute", "extracting
// a character encoding from a meta element", "get an XML encoding"), for the
// input as it comes and for a page built from pieces of markup the input
// picks. Labels are looked up in the Encoding Standard's table.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "html/Encoding.h"
#include "html/Utf8.h"

namespace {

// Thrown when a step needs a byte past the end: the pre-scan then fails.
struct OutOfBytes {};

bool IsSpace(unsigned char b) { return b == 0x09 || b == 0x0A || b == 0x0C || b == 0x0D || b == 0x20; }
bool IsLetter(unsigned char b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }
char Lower(unsigned char b) { return static_cast<char>(b >= 'A' && b <= 'Z' ? b + 0x20 : b); }

struct Input {
  std::string_view bytes;
  std::size_t position = 0;

  unsigned char At(std::size_t at) const {
    if (at >= bytes.size()) throw OutOfBytes{};
    return static_cast<unsigned char>(bytes[at]);
  }
  unsigned char Here() const { return At(position); }
  bool Matches(std::string_view word, bool anyCase) const {
    if (bytes.size() - position < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      const auto b = static_cast<unsigned char>(bytes[position + i]);
      if ((anyCase ? Lower(b) : static_cast<char>(b)) != word[i]) return false;
    }
    return true;
  }
};

// "get an encoding": the encoding's name, or "" for failure.
std::string GetAnEncoding(std::string_view label) { return std::string(html::EncodingNameOfLabel(label)); }

struct Attribute {
  std::string name;
  std::string value;
};

// "get an attribute"; nothing when there is none (the byte at position is
// then ">").
std::optional<Attribute> GetAttribute(Input& in) {
  // 1. Skip blanks and slashes. 2. ">": no attribute.
  while (IsSpace(in.Here()) || in.Here() == '/') ++in.position;
  if (in.Here() == '>') return std::nullopt;
  // 3. The name starts here.
  Attribute attribute;
  bool toValue = false;
  // 4, 5. The name.
  while (true) {
    const unsigned char b = in.Here();
    if (b == '=' && !attribute.name.empty()) {
      ++in.position;
      toValue = true;
      break;
    }
    if (IsSpace(b)) break;
    if (b == '/' || b == '>') return attribute;
    attribute.name += Lower(b);
    ++in.position;
  }
  if (!toValue) {
    // 6. Spaces. 7. No "=": no value. 8. Past the "=".
    while (IsSpace(in.Here())) ++in.position;
    if (in.Here() != '=') return attribute;
    ++in.position;
  }
  // 9. Value: skip spaces.
  while (IsSpace(in.Here())) ++in.position;
  // 10.
  const unsigned char first = in.Here();
  if (first == '"' || first == '\'') {
    while (true) {
      ++in.position;
      const unsigned char b = in.Here();
      if (b == first) {
        ++in.position;
        return attribute;
      }
      attribute.value += Lower(b);
    }
  }
  if (first == '>') return attribute;
  attribute.value += Lower(first);
  ++in.position;
  // 11, 12.
  while (true) {
    const unsigned char b = in.Here();
    if (IsSpace(b) || b == '>') return attribute;
    attribute.value += Lower(b);
    ++in.position;
  }
}

// "extracting a character encoding from a meta element": "" for nothing.
std::string EncodingInContent(std::string_view s) {
  std::size_t position = 0;
  while (true) {
    // Loop: "charset", letter case aside (the value is lower-cased already).
    const std::size_t found = s.find("charset", position);
    if (found == std::string_view::npos) return "";
    position = found + 7;
    while (position < s.size() && IsSpace(static_cast<unsigned char>(s[position]))) ++position;
    if (position >= s.size() || s[position] != '=') continue;
    ++position;
    while (position < s.size() && IsSpace(static_cast<unsigned char>(s[position]))) ++position;
    if (position >= s.size()) return "";
    const char c = s[position];
    if (c == '"' || c == '\'') {
      const std::size_t close = s.find(c, position + 1);
      if (close == std::string_view::npos) return "";
      return GetAnEncoding(s.substr(position + 1, close - position - 1));
    }
    std::size_t end = position;
    while (end < s.size() && !IsSpace(static_cast<unsigned char>(s[end])) && s[end] != ';') ++end;
    return GetAnEncoding(s.substr(position, end - position));
  }
}

// "get an XML encoding", read within the declaration.
std::string XmlEncoding(std::string_view bytes) {
  if (!bytes.starts_with("<?xml")) return "";
  const std::size_t declarationEnd = bytes.find('>');
  if (declarationEnd == std::string_view::npos) return "";
  std::size_t at = bytes.find("encoding");
  if (at == std::string_view::npos || at > declarationEnd) return "";
  at += 8;
  auto low = [&](std::size_t i) { return i < declarationEnd && static_cast<unsigned char>(bytes[i]) <= 0x20; };
  while (low(at)) ++at;
  if (at >= declarationEnd || bytes[at] != '=') return "";
  ++at;
  while (low(at)) ++at;
  const char quote = at < declarationEnd ? bytes[at] : '\0';
  if (quote != '"' && quote != '\'') return "";
  const std::size_t end = bytes.find(quote, at + 1);
  if (end == std::string_view::npos || end > declarationEnd) return "";
  const std::string_view potential = bytes.substr(at + 1, end - at - 1);
  for (const char c : potential) {
    if (static_cast<unsigned char>(c) <= 0x20) return "";
  }
  const std::string encoding = GetAnEncoding(potential);
  return encoding == "UTF-16LE" || encoding == "UTF-16BE" ? "UTF-8" : encoding;
}

// The <meta> whose "<meta" stands at position: its encoding, or "" when it
// declares none.
std::string Meta(Input& in) {
  in.position += 5;
  std::vector<std::string> attributeList;
  bool gotPragma = false;
  std::optional<bool> needPragma;
  std::optional<std::string> charset;  // null; "" is failure
  while (std::optional<Attribute> attribute = GetAttribute(in)) {
    if (std::find(attributeList.begin(), attributeList.end(), attribute->name) != attributeList.end()) continue;
    attributeList.push_back(attribute->name);
    if (attribute->name == "http-equiv") {
      if (attribute->value == "content-type") gotPragma = true;
    } else if (attribute->name == "content") {
      const std::string encoding = EncodingInContent(attribute->value);
      if (!encoding.empty() && !charset) {
        charset = encoding;
        needPragma = true;
      }
    } else if (attribute->name == "charset") {
      charset = GetAnEncoding(attribute->value);
      needPragma = false;
    }
  }
  if (!needPragma) return "";
  if (*needPragma && !gotPragma) return "";
  if (charset->empty()) return "";
  if (*charset == "UTF-16BE" || *charset == "UTF-16LE") return "UTF-8";
  if (*charset == "x-user-defined") return "windows-1252";
  return *charset;
}

// "prescan a byte stream to determine its encoding" on the first 1024
// bytes: the encoding's name, or "" for failure.
std::string Prescan(std::string_view bytes) {
  bytes = bytes.substr(0, std::min<std::size_t>(bytes.size(), 1024));
  if (bytes.starts_with(std::string_view("<\0?\0x\0", 6))) return "UTF-16LE";
  if (bytes.starts_with(std::string_view("\0<\0?\0x", 6))) return "UTF-16BE";
  Input in{bytes};
  try {
    while (true) {
      if (in.Matches("<!--", false)) {
        // To the first ">" after the "<" that follows two dashes.
        std::size_t at = in.position + 4;
        while (!(in.At(at) == '>' && in.At(at - 1) == '-' && in.At(at - 2) == '-')) ++at;
        in.position = at;
      } else if (in.Matches("<meta", true) && (IsSpace(in.At(in.position + 5)) || in.At(in.position + 5) == '/')) {
        std::string found = Meta(in);
        if (!found.empty()) return found;
      } else if (in.Here() == '<' && (IsLetter(in.At(in.position + 1)) ||
                                      (in.At(in.position + 1) == '/' && IsLetter(in.At(in.position + 2))))) {
        while (!IsSpace(in.Here()) && in.Here() != '>') ++in.position;
        while (GetAttribute(in)) {
        }
      } else if (in.Matches("<!", false) || in.Matches("</", false) || in.Matches("<?", false)) {
        ++in.position;
        while (in.Here() != '>') ++in.position;
      }
      // Next byte.
      ++in.position;
    }
  } catch (const OutOfBytes&) {
  }
  return XmlEncoding(bytes);
}

// What a page opens as, after the reference: byte order marks first, then
// the pre-scan, then valid UTF-8 with a multi-byte character.
struct Expected {
  html::Encoding encoding;
  std::string declaredEncoding;  // the name of the one declared, not edited here
};

Expected Reference(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return {html::Encoding::Utf8, ""};
  if (bytes.starts_with("\xFF\xFE")) return {html::Encoding::Western, "UTF-16LE"};
  if (bytes.starts_with("\xFE\xFF")) return {html::Encoding::Western, "UTF-16BE"};
  const std::string found = Prescan(bytes);
  if (found == "UTF-8") return {html::Encoding::Utf8, ""};
  if (found == "windows-1252") return {html::Encoding::Western, ""};
  if (!found.empty()) return {html::Encoding::Western, found};
  bool multibyte = false;
  const bool utf8 = html::IsValidUtf8(bytes, &multibyte) && multibyte;
  return {utf8 ? html::Encoding::Utf8 : html::Encoding::Western, ""};
}

void CheckScan(std::string_view bytes) {
  const html::EncodingGuess guess = html::DetectEncoding(bytes);
  const Expected expected = Reference(bytes);
  FUZZ_CHECK(guess.encoding == expected.encoding);
  // The label the message names is one of the declared encoding.
  FUZZ_CHECK(html::EncodingNameOfLabel(guess.declared) == expected.declaredEncoding);
  if (!guess.declared.empty()) {
    FUZZ_CHECK(html::UnsupportedEncodingText(guess.declared).find('"' + guess.declared + '"') != std::string::npos);
  }
}

// Pieces of the markup the scan cares about.
constexpr std::string_view kPieces[] = {
    "<meta ", "<META/", "<meta", " charset=", "charset", " content=", " http-equiv=", "Content-Type",
    "\"text/html; charset=", "'", "\"", ">", "/>", "=", " ", "\t", "\f", "<!--", "-->", "<!-->", "<!--->",
    "-", "<a title=", "</p ", "<!DOCTYPE html>", "<?xml version=\"1.0\" encoding=", "<?", "<", "x > y", ";",
    "utf-8", "UTF8", "foo", "", "utf-9", "utf-16", "utf-16be", "unicode", "ucs-2", "x-user-defined",
    "iso-8859-1", "us-ascii", "windows-1252", "shift_jis", "Shift_JIS", "koi8-r", "gbk", "iso-2022-kr",
    "caf\xC3\xA9", "caf\xE9", std::string_view("\0", 1),
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckScan(bytes);
  FuzzedDataProvider provider(data, size);
  std::string page;
  while (provider.remaining_bytes() > 0 && page.size() < 1200) {
    page += kPieces[provider.ConsumeIntegralInRange<std::size_t>(0, std::size(kPieces) - 1)];
  }
  CheckScan(page);
  return 0;
}
