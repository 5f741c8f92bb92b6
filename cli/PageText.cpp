#include "cli/PageText.h"

#include "html/CodePage.h"

namespace tavel_tool {

std::optional<EncodingChoice> ParseEncodingName(std::string_view name) {
  const std::string lower = platform::LowerAnsi(name);
  if (lower == "auto") return EncodingChoice{true, platform::Encoding::Western};
  platform::Encoding named;
  if (lower != "utf-8" && lower != "windows-1252") return std::nullopt;
  platform::EncodingOfLabel(lower, &named);
  return EncodingChoice{false, named};
}

platform::Encoding ResolveEncoding(const EncodingChoice& choice, std::string_view bytes, std::string* unsupported) {
  if (unsupported) unsupported->clear();
  if (!choice.detect) return choice.encoding;
  platform::EncodingGuess guess = platform::DetectEncoding(bytes);
  if (unsupported) *unsupported = std::move(guess.declared);
  return guess.encoding;
}

std::string PageToUtf8(std::string_view bytes, platform::Encoding encoding) {
  return platform::DecodeToUtf8(bytes, encoding);
}

std::string Utf8ToPage(std::string_view text, platform::Encoding encoding) {
  return platform::EncodeFromUtf8(text, encoding);
}

std::string DefinitionToUtf8(std::string_view bytes) {
  return platform::DecodeToUtf8(bytes, platform::Encoding::Western);
}

std::string ArgumentPath(std::string_view argument) { return std::string(argument); }

}  // namespace tavel_tool
