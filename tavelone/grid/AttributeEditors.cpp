#include "tavelone/grid/AttributeEditors.h"

#include "html/CodePage.h"
#include "tavelone/shell/TextRules.h"

namespace tavelone {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return html::UpperAnsi(a) == html::UpperAnsi(b);
}

// The number a text starts with: leading spaces, an optional sign and
// digits. Anything else counts 0.
long NumberValue(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value < 1000000000L) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

std::optional<OptionDefinition> FindOption(const std::vector<std::string>& SPINFO, std::string_view attributeName) {
  const std::string name = html::UpperAnsi(TrimSpaces(attributeName));
  for (const std::string& entry : SPINFO) {
    const std::size_t equals = entry.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = html::UpperAnsi(TrimSpaces(std::string_view(entry).substr(0, equals)));
    if (key != name && key + "=" != name) continue;
    const std::string_view afterKey = std::string_view(entry).substr(equals + 1);
    const std::size_t bar = afterKey.find('|');
    const std::string_view kindSpec = afterKey.substr(0, bar);
    const std::size_t colon = kindSpec.find(':');
    OptionDefinition option;
    option.kind = html::UpperAnsi(kindSpec.substr(0, colon));
    if (colon != std::string_view::npos) option.arguments = std::string(kindSpec.substr(colon + 1));
    if (bar != std::string_view::npos) option.description = std::string(afterKey.substr(bar + 1));
    return option;
  }
  return std::nullopt;
}

std::string BuildHelpText(std::string_view description, std::string_view kind, const std::vector<std::string>& SPIX) {
  std::string help = std::string(description) + "|";
  for (std::size_t i = 1; i < SPIX.size(); ++i) {
    const std::size_t equals = SPIX[i].find('=');
    if (equals == std::string::npos) continue;
    if (SameName(std::string_view(SPIX[i]).substr(0, equals), kind)) help += SPIX[i].substr(equals + 1) + "|";
  }
  if (!SPIX.empty()) help += SPIX.front();
  for (char& c : help) {
    if (c == '|') c = '\r';
  }
  return help;
}

std::vector<std::string> DropItems(std::string_view arguments) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = arguments.find(',', start);
    items.emplace_back(arguments.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

std::vector<std::string> ValueItems(std::string_view arguments) {
  const std::size_t dash = arguments.find('-');
  const long first = NumberValue(arguments.substr(0, dash));
  const long second = dash == std::string_view::npos ? 0 : NumberValue(arguments.substr(dash + 1));
  std::vector<std::string> items{std::string()};
  for (long number = first; number <= second && number - first < kMaxValueItems; ++number) {
    items.push_back(std::to_string(number));
  }
  return items;
}

EditorSetup SetUpEditor(const OptionDefinition& option, std::string_view value) {
  EditorSetup setup;
  setup.text = std::string(value);
  const std::string& kind = option.kind;
  if (kind == "ANY") {
    setup.editor = EditorKind::Any;
  } else if (kind == "COLOR") {
    setup.editor = EditorKind::Color;
    if (value.starts_with('#')) setup.text.erase(0, 1);
  } else if (kind == "DROP") {
    setup.editor = EditorKind::Drop;
    setup.items = DropItems(option.arguments);
    for (std::size_t i = 0; i < setup.items.size(); ++i) {
      const bool equal = SameName(setup.items[i], value);
      if (equal || (setup.items[i].empty() && setup.selected < 0)) setup.selected = static_cast<int>(i);
    }
  } else if (kind == "DROPANY") {
    setup.editor = EditorKind::DropAny;
    setup.items = DropItems(option.arguments);
  } else if (kind == "DROPVALUE") {
    setup.editor = EditorKind::DropValue;
    setup.items = ValueItems(option.arguments);
  } else if (kind == "FILE") {
    setup.editor = EditorKind::File;
  } else if (kind == "NONE") {
    setup.editor = EditorKind::None;
    setup.text.clear();
  } else if (kind == "VALUE") {
    setup.editor = EditorKind::Value;
  } else {
    setup.editor = EditorKind::Any;
    setup.text = "//" + kind + "//>" + std::string(value);
  }
  return setup;
}

bool KeyAccepted(KeyFilter filter, char32_t key) {
  constexpr std::u32string_view kFileCharacters = U"abcdefghijklmnopqrstuvwxyz0123456789!@#$%^&*()-_=+[]{}<>;:~'.,/?";
  const bool digit = key >= U'0' && key <= U'9';
  switch (filter) {
    case KeyFilter::Any: return true;
    case KeyFilter::Digits: return digit || key == 8;
    case KeyFilter::FileName: return kFileCharacters.find(key) != std::u32string_view::npos;
    case KeyFilter::HexDigits:
      return digit || key == 8 || (key >= U'a' && key <= U'f') || (key >= U'A' && key <= U'F');
  }
  return false;
}

}  // namespace tavelone
