// The attribute editors and the colour arithmetic: whatever the options and
// elements tables hold, the chosen editor's list is bounded and its
// selection lies in it, and colour numbers stay in range.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "html/LegacyColor.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/AttributeEditors.h"
#include "tavel/inspector/ColorPicker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<tavel::AttributeRow> rows;
  const int rowCount = input.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < rowCount; ++i) {
    rows.push_back({input.ConsumeRandomLengthString(16), input.ConsumeRandomLengthString(16)});
  }
  rows.push_back({std::string(tavel::kOtherRowName), input.ConsumeRandomLengthString(32)});
  const int selected = input.ConsumeIntegralInRange(-1, rowCount + 1);
  const std::string typed = input.ConsumeRandomLengthString(16);
  const double x = input.ConsumeFloatingPoint<double>();
  const double y = input.ConsumeFloatingPoint<double>();
  const int width = input.ConsumeIntegralInRange(-2, 2000);
  const int height = input.ConsumeIntegralInRange(-2, 2000);
  const tavel::DefinitionTables tables = tavel::ParseDefinitions(input.ConsumeRemainingBytesAsString());

  const tavel::EditorSetup setup = tavel::SetupAttributeEditor(rows, selected, tables);
  FUZZ_CHECK(setup.items.size() <= static_cast<std::size_t>(tavel::kMaxRangeNumbers) + size + 2);
  FUZZ_CHECK(setup.selectedItem >= -1 && setup.selectedItem < static_cast<int>(setup.items.size()));
  if (setup.kind == tavel::EditorKind::Only || setup.kind == tavel::EditorKind::Mixed) {
    FUZZ_CHECK(!setup.items.empty() && setup.items.front().empty());
  }
  if (setup.kind == tavel::EditorKind::Color) FUZZ_CHECK(setup.color >= 0 && setup.color <= 0xFFFFFF);

  FUZZ_CHECK(tavel::OtherBoxValue(typed).find('\n') == std::string::npos);
  FUZZ_CHECK(tavel::OtherBoxValue(typed).find('\r') == std::string::npos);
  // Every value is some colour, except an empty one and "transparent".
  const std::size_t first = typed.find_first_not_of(" \t\n\f\r");
  std::string word = first == std::string::npos ? std::string() : typed.substr(first);
  word.erase(word.find_last_not_of(" \t\n\f\r") + 1);
  for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const html::Encoding encoding : {html::Encoding::Utf8, html::Encoding::Western}) {
    const std::optional<std::uint32_t> color = html::ParseLegacyColor(typed, encoding);
    FUZZ_CHECK(color.value_or(0) <= 0xFFFFFF);
    FUZZ_CHECK(color.has_value() == !(typed.empty() || word == "transparent"));
  }
  const int partial = tavel::TypedHexColor(typed);
  FUZZ_CHECK(partial >= 0 && partial <= 0xFFFFFF);
  const int box = tavel::HexBoxNumber(typed);
  FUZZ_CHECK(box >= 0 && box <= 256);
  if (const auto picked = tavel::PalettePick(x, y, width, height)) {
    FUZZ_CHECK(*picked >= 0 && *picked <= 0xFFFFFF);
  }
  return 0;
}
