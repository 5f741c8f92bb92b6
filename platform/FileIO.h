#pragma once
// Whole-file reading and writing of bytes. Writing is atomic: the bytes go to
// a temporary file in the target's folder, which then replaces the target by
// a rename, so a failed save never harms the file that was there before.
// Paths are the file system's own bytes (UTF-8 on a current system), held
// unchanged from the command line, the dialogs or a drop to the system
// calls, so any name can be opened and saved. A path that is empty or holds
// a NUL names no file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The largest file read whole. A page editor holds its whole page in memory,
// more than once while it works on it; a larger file is refused rather than
// taking the machine's memory (or the program) down.
inline constexpr std::size_t kMaxWholeFileBytes = std::size_t{1} << 30;

// Every function below that can fail also says why, when reason is given:
// on failure *reason becomes one short line for the second line of an error
// message, in English and in the program's code page: the system's own text
// ("Permission denied", "No space left on device", "Read-only file system")
// or the program's ("the file is read-only", "it is a folder"). On success
// *reason is left as it was.

// Reads every byte of the file at path into *bytes. Returns false (and leaves
// *bytes untouched) when the file does not exist, is not a regular file,
// cannot be read, is larger than kMaxWholeFileBytes, or does not fit in
// memory.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* reason = nullptr);

// Reads at most limit bytes from the start of the file at path, with the
// same failures as ReadWholeFile.
bool ReadFileStart(const std::string& path, std::size_t limit, std::string* bytes, std::string* reason = nullptr);

// Replaces the file at path with exactly these bytes, or creates it. An
// existing file keeps its permission bits; a symbolic link keeps pointing at
// the file it named, which receives the bytes. Returns false when nothing
// was changed: the folder is not writable, the disk is full, the target is a
// folder, or the target is read-only (no write bit for anyone, or the user
// may not write it). On false no temporary file is left behind.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

// The same for a scratch file the program rebuilds at will, such as a
// preview written at every pause in typing: a symbolic link of that name is
// replaced by the file, never written through, so a link planted there
// cannot aim the write at another file; and the file is not forced to disk,
// which would stall every pause on a big page.
bool WriteScratchFile(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

// True when path names an existing regular file.
bool FileExists(const std::string& path);

// The names (without folder) of the regular files in folder, sorted by
// name so every listing comes in the same order; empty when the folder does
// not exist or cannot be read.
std::vector<std::string> ListFiles(const std::string& folder);

struct FolderEntry {
  std::string name;     // without folder
  bool folder = false;  // a folder (or a link to one), else a regular file
};

// The regular files and the folders in folder, sorted by name, without
// "." and ".." and without hidden names (those beginning with "."); empty
// when the folder does not exist or cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& folder);

}  // namespace platform
