#include "cli/PageText.h"

#include <algorithm>
#include <cctype>

#include "platform/CodePage.h"

namespace tavel_tool {

std::optional<EncodingChoice> ParseEncodingName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "auto") return EncodingChoice{true, PageEncoding::Western};
  if (lower == "utf-8" || lower == "utf8") return EncodingChoice{false, PageEncoding::Utf8};
  if (lower == "windows-1252" || lower == "cp1252") return EncodingChoice{false, PageEncoding::Western};
  return std::nullopt;
}

PageEncoding ResolveEncoding(const EncodingChoice& choice, std::string_view) {
  return choice.encoding;
}

std::string PageToUtf8(std::string_view bytes, PageEncoding encoding) {
  return encoding == PageEncoding::Utf8 ? std::string(bytes) : platform::AnsiToUtf8(bytes);
}

std::string Utf8ToPage(std::string_view text, PageEncoding encoding) {
  return encoding == PageEncoding::Utf8 ? std::string(text) : platform::Utf8ToAnsi(text);
}

std::string DefinitionToUtf8(std::string_view bytes) { return platform::AnsiToUtf8(bytes); }

std::string ArgumentPath(std::string_view argument) { return platform::Utf8PathToAnsi(argument); }

}  // namespace tavel_tool
