#pragma once
// Reading and writing the files named on tavel-tool's command line, with the
// reason for a failure in UTF-8 for stderr. The bytes go through the
// platform layer, so every write is atomic: a failed write leaves the old
// file whole and no temporary file behind.

#include <string>
#include <string_view>

namespace tavel_tool {

// Reads the whole file named on the command line. On failure returns false
// and sets *reason ("No such file or directory", "Is a directory"...).
bool ReadArgumentFile(std::string_view argument, std::string* bytes, std::string* reason);

// Replaces (or creates) the file named on the command line with bytes,
// atomically. On failure returns false and sets *reason.
bool WriteArgumentFile(std::string_view argument, std::string_view bytes, std::string* reason);

}  // namespace tavel_tool
