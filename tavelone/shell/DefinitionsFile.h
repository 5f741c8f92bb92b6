#pragma once
// TavelOne's definitions file and the four tables read from it. The file is
// plain 8-bit text read line by line; a line ends at CR LF or a lone CR (a
// lone LF stays inside its line). Each section is looked up afresh from the
// top of the file: its header is a line that, trimmed of spaces and
// upper-cased, reads "[" + name + "]", and only the first such header counts.
// The section's entries follow it up to a line that begins with "[", a line
// that is empty or all spaces, or the end of the file. Lines that begin with
// "//" or ";" are comments: skipped, without ending the section. Entries are
// kept exactly as written, spaces and letter case included.

#include <string>
#include <string_view>
#include <vector>

namespace tavelone {

struct DefinitionTables {
  std::vector<std::string> LST;     // "Sections": tag definitions
  std::vector<std::string> DAT;     // "CheckFinish": tags tracked in the open-tag list
  std::vector<std::string> SPINFO;  // "Options": attribute definitions
  std::vector<std::string> SPIX;    // "Special": the help footer, then kind help lines
};

// The lines of the file's bytes: each ends at CR LF or a lone CR, and text
// after the last line end is one more line.
std::vector<std::string_view> SplitDefinitionLines(std::string_view bytes);

// The entries of the named section (name compared upper-cased), in file
// order. A missing section gives an empty list.
std::vector<std::string> ReadSection(std::string_view bytes, std::string_view sectionName);

// The four tables from the bytes of a definitions file. The "CheckQuotes"
// section is allowed but kept nowhere. Never fails.
DefinitionTables ParseDefinitions(std::string_view bytes);

// Reads the definitions file at path into *tables. Returns false, leaving
// *tables untouched, when the file cannot be read; reason, when given, then
// says why (see platform/FileIO.h).
bool LoadDefinitions(const std::string& path, DefinitionTables* tables, std::string* reason = nullptr);

}  // namespace tavelone
