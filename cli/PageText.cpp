#include "cli/PageText.h"

#include "html/CodePage.h"

namespace tavel_tool {

std::optional<EncodingChoice> ParseEncodingName(std::string_view name) {
  const std::string lower = html::LowerAnsi(name);
  if (lower == "auto") return EncodingChoice{true, html::Encoding::Western};
  html::Encoding named;
  if (lower != "utf-8" && lower != "windows-1252") return std::nullopt;
  html::EncodingOfLabel(lower, &named);
  return EncodingChoice{false, named};
}

html::Encoding ResolveEncoding(const EncodingChoice& choice, std::string_view bytes, std::string* unsupported) {
  if (unsupported) unsupported->clear();
  if (!choice.detect) return choice.encoding;
  html::EncodingGuess guess = html::DetectEncoding(bytes);
  if (unsupported) *unsupported = std::move(guess.declared);
  return guess.encoding;
}

std::string PageToUtf8(std::string_view bytes, html::Encoding encoding) {
  return html::DecodeToUtf8(bytes, encoding);
}

std::string Utf8ToPage(std::string_view text, html::Encoding encoding) {
  return html::EncodeFromUtf8(text, encoding);
}

std::string DefinitionToUtf8(std::string_view bytes) {
  return html::DecodeToUtf8(bytes, html::Encoding::Western);
}

std::string ArgumentPath(std::string_view argument) { return std::string(argument); }

}  // namespace tavel_tool
