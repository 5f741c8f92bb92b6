// TavelOne's program and document files: the document path is the
// arguments taken whole, files beside the program lie in its folder, the
// definitions file carries the program's name, and preview and template
// paths stay in the folders they belong to.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "tavelone/shell/DocumentFiles.h"
#include "tavelone/shell/ProgramFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string folder = input.ConsumeRandomLengthString(60);
  const std::string name = input.ConsumeRandomLengthString(30);
  const std::string arguments = input.ConsumeRemainingBytesAsString();

  const tavelone::DocumentArgument argument = tavelone::DocumentPathFromArguments(arguments);
  if (arguments.size() >= 2 && arguments.front() == '"' && arguments.back() == '"') {
    FUZZ_CHECK(argument.path == arguments.substr(1, arguments.size() - 2));
  } else if (!argument.malformed) {
    FUZZ_CHECK(argument.path == arguments);
  }

  const std::string path = tavelone::ProgramFilePath(folder, name);
  FUZZ_CHECK(path.ends_with(name));
  if (!folder.empty()) FUZZ_CHECK(path.starts_with(folder.substr(0, folder.size() - 1)));
  const std::string definitions = tavelone::DefinitionsFileName(name);
  FUZZ_CHECK(definitions.ends_with(".DEF"));

  const std::string preview = tavelone::PreviewFilePath(arguments);
  FUZZ_CHECK(preview.ends_with("$preview.htm"));
  const std::size_t separator = arguments.find_last_of("/\\");
  FUZZ_CHECK(preview == (separator == std::string::npos ? "" : arguments.substr(0, separator + 1)) + "$preview.htm");
  for (const auto kind : {tavelone::TemplateKind::Standard, tavelone::TemplateKind::Frameset}) {
    FUZZ_CHECK(tavelone::TemplateFolder(folder, kind).size() > folder.size());
  }
  std::vector<std::string> names{name, arguments, folder};
  for (const std::string& kept : tavelone::TemplateNames(names)) FUZZ_CHECK(kept.size() >= 4);
  return 0;
}
