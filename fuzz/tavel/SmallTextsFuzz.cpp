// The small text rules of Tavel: template captions and contents, the New
// submenu's sort, the string table's placeholders and access keys, and the
// saved page's extension.

#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "html/CodePage.h"
#include "tavel/document/DocumentFiles.h"
#include "tavel/document/TemplateCaptions.h"
#include "tavel/resources/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int id = input.ConsumeIntegralInRange(0, 400);
  std::vector<tavel::TemplateEntry> entries;
  const int count = input.ConsumeIntegralInRange(0, 8);
  for (int i = 0; i < count; ++i) entries.push_back({input.ConsumeRandomLengthString(8), std::to_string(i)});
  const std::string value = input.ConsumeRandomLengthString(40);
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  const std::string_view firstLine = tavel::FirstLine(bytes);
  FUZZ_CHECK(std::string_view(bytes).starts_with(firstLine));
  FUZZ_CHECK(firstLine.find('\r') == std::string_view::npos);
  FUZZ_CHECK(std::string_view(bytes).ends_with(tavel::TemplateContent(bytes)));
  if (const auto caption = tavel::TemplateCaption(firstLine)) {
    FUZZ_CHECK(!caption->empty() && *caption != "-");
    FUZZ_CHECK(firstLine.find(*caption) != std::string_view::npos);
  }

  std::vector<tavel::TemplateEntry> sorted = entries;
  tavel::SortTemplates(&sorted);
  FUZZ_CHECK(sorted.size() == entries.size());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    FUZZ_CHECK(html::UpperAnsi(sorted[i - 1].caption) <= html::UpperAnsi(sorted[i].caption));
  }

  const std::string filled = tavel::FillText(id, value, value);
  if (value.find_first_of("$%") == std::string::npos) {
    FUZZ_CHECK(filled.find('$') == std::string::npos || tavel::ResourceText(id).find('$') == std::string_view::npos);
  }
  const std::string message = tavel::MessageText(id, value);
  FUZZ_CHECK(message.find('|') == std::string::npos);
  const std::string stripped = tavel::StripAccessKeys(value);
  FUZZ_CHECK(stripped.size() <= value.size());
  if (value.find('&') == std::string::npos) FUZZ_CHECK(stripped == value);

  const std::string completed = tavel::CompleteHtmlExtension(value);
  FUZZ_CHECK(completed.starts_with(value));
  FUZZ_CHECK(tavel::CompleteHtmlExtension(completed) == completed);
  return 0;
}
