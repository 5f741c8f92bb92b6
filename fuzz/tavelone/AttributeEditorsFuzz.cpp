// TavelOne's attribute editors and colour editor: any options and help
// lines give an editor whose list is bounded and whose selection lies in
// it; typed colours stay in range, the colour editor's boxes, bars and
// grid value agree after any sequence of user actions, and showing a row's
// value writes nothing.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "tavelone/grid/AttributeEditors.h"
#include "tavelone/grid/ColorPicker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<std::string> options;
  std::vector<std::string> help;
  for (int i = input.ConsumeIntegralInRange(0, 4); i > 0; --i) options.push_back(input.ConsumeRandomLengthString(40));
  for (int i = input.ConsumeIntegralInRange(0, 3); i > 0; --i) help.push_back(input.ConsumeRandomLengthString(20));
  const std::string name = input.ConsumeRandomLengthString(10);
  const std::string value = input.ConsumeRandomLengthString(20);

  if (const auto option = tavelone::FindOption(options, name)) {
    FUZZ_CHECK(option->kind.find('|') == std::string::npos);
    const tavelone::EditorSetup setup = tavelone::SetUpEditor(*option, value);
    FUZZ_CHECK(setup.selected >= -1 && setup.selected < static_cast<int>(setup.items.size()));
    FUZZ_CHECK(setup.items.size() <= static_cast<std::size_t>(tavelone::kMaxValueItems) + size + 1);
    (void)tavelone::BuildHelpText(option->description, option->kind, help);
  }
  FUZZ_CHECK(tavelone::ValueItems(value).size() <= static_cast<std::size_t>(tavelone::kMaxValueItems) + 1);
  for (const char c : value) {
    for (const auto filter : {tavelone::KeyFilter::Any, tavelone::KeyFilter::Digits, tavelone::KeyFilter::FileName,
                              tavelone::KeyFilter::HexDigits}) {
      (void)tavelone::KeyAccepted(filter, static_cast<unsigned char>(c));
    }
  }

  tavelone::ColorPickerState picker;
  while (input.remaining_bytes() > 0) {
    const int i = input.ConsumeIntegralInRange(0, 2);
    switch (input.ConsumeIntegralInRange(0, 5)) {
      case 0: picker.SetColorText(input.ConsumeRandomLengthString(10)); break;
      case 5: {
        // Selecting a row shows its value and writes nothing.
        const int writes = picker.GridWrites();
        picker.ShowValue(input.ConsumeRandomLengthString(20),
                         input.ConsumeBool() ? html::Encoding::Utf8 : html::Encoding::Western);
        FUZZ_CHECK(picker.GridWrites() == writes);
        for (int c = 0; c < 3; ++c) {
          FUZZ_CHECK(picker.ComponentText(c) == tavelone::ComponentBoxText(picker.BarValue(c), false));
        }
        FUZZ_CHECK(picker.ColorText().empty() || picker.ColorText() == tavelone::HexColorDigits(picker.Color()));
        break;
      }
      case 1: picker.SetComponentText(i, input.ConsumeRandomLengthString(4)); break;
      case 2: picker.MoveBar(i, input.ConsumeIntegralInRange(-300, 600), input.ConsumeBool()); break;
      case 3: picker.EndDrag(i); break;
      default: picker.ClickSwatch(input.ConsumeIntegralInRange(-1, 17)); break;
    }
    for (int c = 0; c < 3; ++c) FUZZ_CHECK(picker.BarValue(c) >= 0 && picker.BarValue(c) <= 255);
    const std::string grid = picker.GridValue();
    FUZZ_CHECK(grid.empty() || (grid.size() == 7 && grid[0] == '#' && tavelone::HexColorDigits(picker.Color()) == grid.substr(1)));
  }
  return 0;
}
