#include "tavelone/shell/ProgramFiles.h"

#include "html/CodePage.h"

namespace tavelone {

DocumentArgument DocumentPathFromArguments(std::string_view arguments) {
  DocumentArgument argument;
  if (arguments.size() == 1 && arguments.front() == '"') {
    argument.malformed = true;
    return argument;
  }
  if (arguments.size() >= 2 && arguments.front() == '"' && arguments.back() == '"') {
    arguments = arguments.substr(1, arguments.size() - 2);
  }
  argument.path = std::string(arguments);
  return argument;
}

std::string ProgramFilePath(std::string_view folder, std::string_view fileName) {
  if (folder.empty()) return std::string(fileName);
  char separator;
  if (folder.back() == '/' || folder.back() == '\\') {
    separator = folder.back();
    folder.remove_suffix(1);
  } else {
    const bool windowsStyle = folder.find('\\') != std::string_view::npos &&
                              folder.find('/') == std::string_view::npos;
    separator = windowsStyle ? '\\' : '/';
  }
  std::string path(folder);
  path += separator;
  path += fileName;
  return path;
}

std::string DefinitionsFileName(std::string_view programFileName) {
  constexpr std::string_view kExe = ".EXE";
  if (programFileName.size() > kExe.size() &&
      html::UpperAnsi(programFileName.substr(programFileName.size() - kExe.size())) == kExe) {
    programFileName.remove_suffix(kExe.size());
  }
  return std::string(programFileName) + ".DEF";
}

}  // namespace tavelone
