// The command line and the program's own paths: whatever folder the program
// lies in, and whatever document it is given, the command line built from
// argv gives back the same folder (so the definition file beside the
// program is found) and the same document path.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/CommandLine.h"
#include "tavel/shell/AppPaths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // Folder and file names are bytes without NUL, which reach the program
  // unchanged.
  std::string folder = input.ConsumeRandomLengthString(300);
  folder = folder.substr(0, folder.find('\0'));
  const bool absolute = input.ConsumeBool();
  std::string document = input.ConsumeRandomLengthString(300);
  document = document.substr(0, document.find('\0'));
  const bool withDocument = input.ConsumeBool();

  const std::string programFolder = (absolute ? "/" : "") + folder + "/";
  const std::string program = programFolder + "tavel";
  std::vector<const char*> argv{program.c_str()};
  if (withDocument) argv.push_back(document.c_str());

  const std::string commandLine = platform::BuildCommandLine(static_cast<int>(argv.size()), argv.data());
  const tavel::ProgramPathRecord record = tavel::MakeProgramPathRecord(commandLine, "/elsewhere/");
  FUZZ_CHECK(tavel::AppBaseFile(record, "1") == programFolder);
  FUZZ_CHECK(tavel::AppBaseFile(record, std::string_view("\0", 1)) == program);
  FUZZ_CHECK(tavel::AppBaseFile(record, "def") == program + ".def");

  // The document is everything after the program, taken whole; a name that
  // comes quoted already keeps only what is inside its quotes.
  const tavel::DocumentArgument argument = tavel::ParseDocumentArgument(commandLine);
  if (!withDocument) {
    FUZZ_CHECK(argument.path.empty() && !argument.malformed);
  } else if (document.size() >= 2 && document.front() == '"' && document.back() == '"') {
    FUZZ_CHECK(argument.path == document.substr(1, document.size() - 2));
  } else if (document == "\"") {
    FUZZ_CHECK(argument.malformed);
  } else {
    FUZZ_CHECK(argument.path == document && !argument.malformed);
  }
  return 0;
}
