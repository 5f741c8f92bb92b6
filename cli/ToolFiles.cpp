#include "cli/ToolFiles.h"

#include "cli/PageText.h"
#include "platform/FileIO.h"

namespace tavel_tool {

bool ReadArgumentFile(std::string_view argument, std::string* bytes, std::string* reason) {
  std::string why;
  if (platform::ReadWholeFile(ArgumentPath(argument), bytes, &why)) return true;
  *reason = DefinitionToUtf8(why);
  return false;
}

bool WriteArgumentFile(std::string_view argument, std::string_view bytes, std::string* reason) {
  std::string why;
  if (platform::WriteFileAtomic(ArgumentPath(argument), bytes, &why)) return true;
  *reason = DefinitionToUtf8(why);
  return false;
}

}  // namespace tavel_tool
