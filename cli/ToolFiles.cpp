#include "cli/ToolFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/PageText.h"
#include "platform/FileIO.h"

namespace tavel_tool {
namespace {

std::string SystemError(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The platform layer only says that a read failed; the reason is found out
// afterwards from the file as it stands.
std::string ReadFailure(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return SystemError(errno);
  if (S_ISDIR(info.st_mode)) return "is a folder";
  if (!S_ISREG(info.st_mode)) return "is not a regular file";
  if (static_cast<std::uintmax_t>(info.st_size) > platform::kMaxWholeFileBytes) {
    return "is larger than the 1 GiB a page may have";
  }
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return SystemError(errno);
  close(fd);
  return "could not be read";
}

std::string WriteFailure(const std::string& path) {
  const std::string folder = FolderOf(path);
  struct stat info;
  if (stat(folder.c_str(), &info) != 0) return "its folder " + folder + ": " + SystemError(errno);
  if (!S_ISDIR(info.st_mode)) return "its folder " + folder + " is not a folder";
  if (stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    if ((info.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0) return "is read-only";
  }
  if (access(folder.c_str(), W_OK) != 0) return "its folder " + folder + " is not writable";
  return "could not be written (is the disk full?)";
}

}  // namespace

bool ReadArgumentFile(std::string_view argument, std::string* bytes, std::string* reason) {
  if (platform::ReadWholeFile(ArgumentPath(argument), bytes)) return true;
  *reason = ReadFailure(std::string(argument));
  return false;
}

bool WriteArgumentFile(std::string_view argument, std::string_view bytes, std::string* reason) {
  if (platform::WriteFileAtomic(ArgumentPath(argument), bytes)) return true;
  *reason = WriteFailure(std::string(argument));
  return false;
}

}  // namespace tavel_tool
