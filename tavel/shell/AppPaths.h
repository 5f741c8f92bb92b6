#pragma once
// Paths of the files that lie beside the program and share its base name
// (the definition file "def", the skeleton "new"), the program's own path,
// and the document named on the command line. Everything is worked out from
// the command line as one string, with "\" and "/" both taken as folder
// separators, so it can be tested without starting a process.

#include <string>
#include <string_view>

namespace tavel {

struct ProgramPathRecord {
  int caseMode = 0;         // 1 base name lower case, 2 upper case, 3 mixed; 0 unfilled
  std::string prefix;       // folder + base name + ".", e.g. "C:\Tools\Tavel."
  std::string programPath;  // folder + file name, e.g. "C:\Tools\Tavel.exe"
  std::string folder;       // with its trailing separator, or ""
};

// Fills the record from a command line: the program file is the first word,
// or the text inside a leading pair of double quotes. When that word has no
// folder (the program was started through PATH), runningProgramFolder, the
// folder the operating system reports for the running program, is used
// instead, so the files beside the program are still found; pass "" to keep
// the bare name.
ProgramPathRecord MakeProgramPathRecord(std::string_view commandLine,
                                        std::string_view runningProgramFolder);

// The path of the file beside the program with this extension. The
// extension takes the letter case of the program's base name when it is all
// one case itself (or has no letters); a mixed-case extension is kept. The
// one-character extension "\0" gives the program path, "1" the folder.
std::string AppBaseFile(const ProgramPathRecord& record, std::string_view extension);

// The same for the running process: the record is made once, from the
// recorded process command line and the running program's folder.
std::string AppBaseFile(std::string_view extension);

struct DocumentArgument {
  std::string raw;         // everything after the program path, leading spaces removed
  std::string path;        // raw without one enclosing pair of double quotes
  bool malformed = false;  // raw is a lone double quote: no path can be taken
  // The place to open the page at: a line (from 1; 0 for none) and a
  // column (bytes from 1; 0 for the line's start).
  long line = 0;
  long column = 0;
  // path ends in ":LINE" or ":LINE:COL": path without it, and that place,
  // for the caller to use when path itself names no file.
  std::string pathBeforePlace;
  long placeLine = 0;
  long placeColumn = 0;
};

// The document argument of a command line. Two quoted arguments give one
// path running from after the first quote to before the last. A first
// argument "+LINE" or "+LINE:COL" followed by a space gives the place to
// open the page at, and the path is what follows.
DocumentArgument ParseDocumentArgument(std::string_view commandLine);

}  // namespace tavel
