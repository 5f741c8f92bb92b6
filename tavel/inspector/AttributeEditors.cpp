#include "tavel/inspector/AttributeEditors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/CodePage.h"
#include "html/LegacyColor.h"
#include "tavel/inspector/ColorPicker.h"
#include "tavel/shell/TextRules.h"

namespace tavel {
namespace {

constexpr std::string_view kFilterAChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!@#$%^&*()-_=+[]{}<>;:~'.,/?";
constexpr std::string_view kFileNameRejects = "^<>;:',";
constexpr int kBackspace = 8;
constexpr int kPercent = '%';

// Far beyond any useful range bound, yet small enough that counting up to it
// never overflows.
constexpr long long kNumberCeiling = 1'000'000'000'000LL;

std::string_view Before(std::string_view text, char separator) {
  return text.substr(0, text.find(separator));
}

std::string_view After(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  return at == std::string_view::npos ? std::string_view{} : text.substr(at + 1);
}

// "a,,b" gives a, "", b; an empty text is one empty item.
std::vector<std::string> SplitItems(std::string_view list) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    items.emplace_back(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && html::UpperAnsi(a) == html::UpperAnsi(b);
}

// Spaces before the number are allowed so that "1 - 7" reads as written.
long long ReadRangeNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min(value * 10 + (text[i] - '0'), kNumberCeiling);
  }
  return negative ? -value : value;
}

std::string BuildHelp(std::string_view optionLine, std::string_view kind,
                      const std::vector<std::string>& elementDefs) {
  std::string help(After(optionLine, '|'));
  help += '|';
  for (std::size_t k = 1; k < elementDefs.size(); ++k) {
    const std::string_view entry = elementDefs[k];
    if (entry.find('=') == std::string_view::npos) continue;
    if (html::UpperAnsi(Before(entry, '=')) != kind) continue;
    help += After(entry, '=');
    help += '|';
  }
  if (!elementDefs.empty()) help += elementDefs[0];
  std::replace(help.begin(), help.end(), '|', '\r');
  return help;
}

void FillOnlyList(std::string_view valueList, std::string_view value, EditorSetup* setup) {
  setup->items.emplace_back();
  bool matched = false;
  for (std::string& item : SplitItems(valueList)) {
    const bool match = SameIgnoringCase(item, value) || (item.empty() && !matched);
    setup->items.push_back(std::move(item));
    if (match) {
      matched = true;
      setup->selectedItem = static_cast<int>(setup->items.size()) - 1;
    }
  }
}

// Ranged lists begin with "lo-hi"; the range is only the text before the
// first ",", so a "-" in a later item such as "-1" is never taken for it.
void FillMixedList(std::string_view valueList, bool ranged, EditorSetup* setup) {
  setup->items.emplace_back();
  long long lo = 0;
  long long hi = 0;
  std::string_view rest = valueList;
  if (ranged) {
    const std::string_view range = Before(valueList, ',');
    if (range.find('-') == std::string_view::npos) {
      lo = ReadRangeNumber(range);
    } else {
      lo = ReadRangeNumber(Before(range, '-'));
      hi = ReadRangeNumber(After(range, '-'));
    }
    rest = After(valueList, ',');
  }
  if (!rest.empty()) {
    for (std::string& item : SplitItems(rest)) setup->items.push_back(std::move(item));
  }
  if (hi <= 0) return;
  int added = 0;
  for (long long n = lo; n <= hi && added < kMaxRangeNumbers; ++n, ++added) {
    setup->items.push_back(std::to_string(n));
  }
}

}  // namespace

EditorSetup SetupAttributeEditor(const std::vector<AttributeRow>& rows, int selectedRow,
                                 const DefinitionTables& definitions, html::Encoding encoding) {
  EditorSetup setup;
  if (rows.empty() || selectedRow < 0 || static_cast<std::size_t>(selectedRow) >= rows.size()) {
    return setup;
  }
  const AttributeRow& row = rows[static_cast<std::size_t>(selectedRow)];
  if (static_cast<std::size_t>(selectedRow) == rows.size() - 1) {
    setup.kind = EditorKind::Other;
    setup.text = row.value;
    return setup;
  }

  const std::string* line = FindOptionLine(definitions.OptionDefs, row.name);
  if (line == nullptr) {
    setup.kind = EditorKind::Hidden;
    return setup;
  }
  const std::string_view kindSpec = Before(After(*line, '='), '|');
  const std::string kind = html::UpperAnsi(Before(kindSpec, ':'));
  const std::string_view valueList = After(kindSpec, ':');
  setup.help = BuildHelp(*line, kind, definitions.ElementDefs);

  const std::string& value = row.value;
  if (kind == "COLOR") {
    setup.kind = EditorKind::Color;
    const std::optional<std::uint32_t> color = html::ParseLegacyColor(value, encoding);
    setup.noColor = !color;
    setup.color = static_cast<int>(color.value_or(0));
  } else if (kind == "DROP") {
    setup.kind = EditorKind::Only;
    FillOnlyList(valueList, value, &setup);
  } else if (kind == "DROPANY" || kind == "DROPVALUE" || kind == "DROPSIZE") {
    setup.kind = EditorKind::Mixed;
    setup.editMode = kind == "DROPSIZE" ? 1 : kind == "DROPVALUE" ? 2 : 0;
    FillMixedList(valueList, kind != "DROPANY", &setup);
    setup.text = value;
  } else if (kind == "ANY" || kind == "FILE" || kind == "SIZE" || kind == "VALUE") {
    setup.kind = EditorKind::Text;
    setup.editMode = kind == "FILE" ? 1 : kind == "SIZE" ? 2 : kind == "VALUE" ? 3 : 0;
    setup.text = value;
  } else if (kind == "KEYWORD") {
    setup.kind = EditorKind::Check;
    setup.text = value.empty() ? row.name : value;
    setup.checked = !value.empty();
  } else if (kind == "NONE") {
    setup.kind = EditorKind::Disabled;
  } else {
    setup.kind = EditorKind::Other;
    setup.text = value;
  }
  return setup;
}

EditorSetup SelectAttributeRow(std::vector<AttributeRow>& rows, int selectedRow,
                               const DefinitionTables& definitions, html::Encoding encoding) {
  EditorSetup setup = SetupAttributeEditor(rows, selectedRow, definitions, encoding);
  if (setup.kind == EditorKind::Only && setup.selectedItem >= 0) {
    rows[static_cast<std::size_t>(selectedRow)].value = setup.items[static_cast<std::size_t>(setup.selectedItem)];
  } else if (setup.kind == EditorKind::Other) {
    rows[static_cast<std::size_t>(selectedRow)].value = OtherBoxValue(setup.text);
  }
  return setup;
}

std::optional<std::string> EditorValueFor(const EditorSetup& setup, std::string_view text) {
  switch (setup.kind) {
    case EditorKind::Check:
      return text.empty() ? std::string() : setup.text;
    case EditorKind::Color:
      if (text.empty()) return std::string();  // the colour editor's clear button
      if (text.starts_with('#')) text.remove_prefix(1);
      return "#" + HexColorText(TypedHexColor(text));
    case EditorKind::Only:
      for (const std::string& item : setup.items) {
        if (SameIgnoringCase(item, text)) return item;
      }
      return std::nullopt;
    case EditorKind::Other:
      return OtherBoxValue(text);
    default:
      return std::string(text);
  }
}

const std::string* FindOptionLine(const std::vector<std::string>& optionDefs, std::string_view name) {
  const std::string wanted = html::UpperAnsi(TrimSpaces(name));
  for (const std::string& line : optionDefs) {
    // A line without "=" names no attribute, it is a stray note.
    if (line.find('=') == std::string::npos) continue;
    const std::string lineName = html::UpperAnsi(TrimSpaces(Before(line, '=')));
    if (lineName == wanted || lineName + '=' == wanted) return &line;
  }
  return nullptr;
}

std::string OtherBoxValue(std::string_view text) {
  std::string value;
  value.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') continue;
    value += c == '\r' ? ' ' : c;
  }
  return value;
}

bool PassesKeyFilterA(int key) {
  if (key == kBackspace) return true;
  return key > 0 && key < 256 && kFilterAChars.find(static_cast<char>(key)) != std::string_view::npos;
}

bool PassesTextBoxKey(int key, int editMode) {
  if (!PassesKeyFilterA(key)) return false;
  const bool digitOrBackspace = key == kBackspace || (key >= '0' && key <= '9');
  switch (editMode) {
    case 1:
      return kFileNameRejects.find(static_cast<char>(key)) == std::string_view::npos;
    case 2:
      return digitOrBackspace;
    case 3:
      return digitOrBackspace || key == kPercent;
    default:
      return true;
  }
}

bool PassesMixedBoxKey(int key, int editMode) {
  if (!PassesKeyFilterA(key)) return false;
  if (editMode != 1 && editMode != 2) return true;
  return key == kBackspace || (key >= 33 && key <= 37) || (key >= '0' && key <= '9');
}

}  // namespace tavel
