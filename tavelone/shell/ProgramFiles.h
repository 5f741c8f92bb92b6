#pragma once
// Where TavelOne finds its document and the files beside it. The program is
// started with the document path as its whole command line; the definitions
// file lies beside the program and carries the program's name with ".DEF".
// Paths are strings in the program's code page and are worked out without
// touching the file system, so every rule can be tested on its own.

#include <string>
#include <string_view>

namespace tavelone {

struct DocumentArgument {
  std::string path;        // the document path, "" when there is none
  bool malformed = false;  // a lone double quote: no path can be taken from it
};

// The document path from the command line's arguments part, taken whole: one
// pair of double quotes is removed only when the text both begins and ends
// with one. Nothing is split, so an unquoted path with spaces stays one path.
DocumentArgument DocumentPathFromArguments(std::string_view arguments);

// The path of fileName in folder, the folder as the system reports it (with
// or without its trailing separator). A root folder adds nothing but the
// separator: "C:\" gives "C:\name" and "/" gives "/name". The separator is
// the folder's own ("\" or "/"); an empty folder gives fileName alone.
std::string ProgramFilePath(std::string_view folder, std::string_view fileName);

// The definitions file's name for the program file programFileName: its name
// without a final ".exe" (any letter case), then ".DEF".
std::string DefinitionsFileName(std::string_view programFileName);

}  // namespace tavelone
