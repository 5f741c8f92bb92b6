#include "platform/FileIO.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <locale.h>
#include <new>
#include <stdexcept>


namespace platform {
namespace {

// Linux gives up on longer chains of links with ELOOP; so do we.
constexpr int kMaxLinkDepth = 40;

// Keeps the temporary name within the file system's 255-byte limit.
constexpr std::size_t kMaxTempStem = 200;

// Every failure path sets the reason and returns false through one of these.
bool Fail(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return false;
}

// The system's text for an error number, always in English: the rest of
// the programs' texts are English too, and the user's locale may spell it
// in characters the code page cannot hold.
bool FailWithError(std::string* reason, int error) {
  static const locale_t english = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return Fail(reason, english ? strerror_l(error, english) : "error " + std::to_string(error));
}

bool FailWithErrno(std::string* reason) { return FailWithError(reason, errno); }

// Why a file that exists is not one we read or write.
bool FailNotAFile(std::string* reason, mode_t mode) {
  return S_ISDIR(mode) ? FailWithError(reason, EISDIR) : Fail(reason, "it is not a regular file");
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// On Linux the programs hold a path as the file system's own bytes, so it
// goes to the system calls unchanged. (Windows keeps paths as UTF-8 too; its
// file calls must take them as UTF-16, the wide forms such as _wopen and
// MoveFileExW, never the code page's forms.) A NUL would silently cut the
// path short and name another file, so such a path names none.
bool ToSystemPath(const std::string& path, std::string* systemPath, std::string* reason = nullptr) {
  if (path.empty()) return Fail(reason, "no file name was given");
  if (path.find('\0') != std::string::npos) return Fail(reason, "the file name holds a NUL character");
  *systemPath = path;
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows the links one step at a time rather than with realpath(), so that
// a link to a file that does not exist yet still says where the file goes.
bool ResolveLinks(std::string path, std::string* resolved, std::string* reason) {
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) return FailWithErrno(reason);
      *resolved = std::move(path);
      return true;
    }
    if (!S_ISLNK(info.st_mode)) {
      *resolved = std::move(path);
      return true;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return FailWithErrno(reason);
    if (length == 0 || static_cast<std::size_t>(length) >= target.size()) return FailWithError(reason, ENAMETOOLONG);
    target.resize(static_cast<std::size_t>(length));
    path = target.front() == '/' ? target : FolderOf(path) + target;
  }
  return FailWithError(reason, ELOOP);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// umask() can only be read by setting it; the programs create files from
// one thread only, so the moment it is 0 harms nothing.
mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Makes the rename itself survive a crash. The file is already in place, so
// a failure here does not make the save fail.
void SyncFolder(const std::string& folder) {
  const FileDescriptor fd(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) fsync(fd.get());
}

}  // namespace

namespace {

// whole: the file must fit within limit, or the read fails.
bool ReadFile(const std::string& path, std::size_t limit, bool whole, std::string* bytes, std::string* reason) {
  const std::string tooLarge = "the file is larger than " + std::to_string(limit >> 20) + " MB";
  std::string systemPath;
  if (!ToSystemPath(path, &systemPath, reason)) return false;
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer forever.
  const FileDescriptor fd(open(systemPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return FailWithErrno(reason);
  struct stat info;
  if (fstat(fd.get(), &info) != 0) return FailWithErrno(reason);
  if (!S_ISREG(info.st_mode)) return FailNotAFile(reason, info.st_mode);
  if (whole && static_cast<std::uintmax_t>(info.st_size) > limit) return Fail(reason, tooLarge);

  // A file larger than memory can hold is a read failure like any other,
  // not the end of the program.
  try {
    // The size is only a hint: the file may change while it is read.
    constexpr std::size_t kChunk = 1 << 16;
    std::string content;
    content.reserve(std::min(static_cast<std::size_t>(info.st_size), limit) + 1);
    std::size_t used = 0;
    while (used < limit) {
      const std::size_t want = std::min(kChunk, limit - used);
      content.resize(used + want);
      const ssize_t got = read(fd.get(), content.data() + used, want);
      if (got < 0) {
        if (errno == EINTR) continue;
        return FailWithErrno(reason);
      }
      if (got == 0) break;
      used += static_cast<std::size_t>(got);
    }
    if (whole && used == limit) {
      char more;
      if (read(fd.get(), &more, 1) != 0) return Fail(reason, tooLarge);  // it grew past the limit
    }
    content.resize(used);
    bytes->swap(content);
    return true;
  } catch (const std::bad_alloc&) {
    return Fail(reason, "there is not enough memory to hold the file");
  } catch (const std::length_error&) {
    return Fail(reason, "there is not enough memory to hold the file");
  }
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* reason) {
  return ReadFile(path, kMaxWholeFileBytes, true, bytes, reason);
}

bool ReadFileStart(const std::string& path, std::size_t limit, std::string* bytes, std::string* reason) {
  return ReadFile(path, limit, false, bytes, reason);
}

namespace {

// scratch: a file the program rebuilds at will: a link of its name is
// replaced, not followed, and nothing is forced to disk.
bool WriteAtomic(const std::string& path, std::string_view bytes, bool scratch, std::string* reason) {
  const bool followLinks = !scratch;
  std::string target;
  if (!ToSystemPath(path, &target, reason)) return false;
  if (followLinks && !ResolveLinks(target, &target, reason)) return false;
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(folder.size());
  if (name.empty()) return FailWithError(reason, EISDIR);

  struct stat old;
  bool exists = (followLinks ? stat(target.c_str(), &old) : lstat(target.c_str(), &old)) == 0;
  if (!exists && errno != ENOENT) return FailWithErrno(reason);
  // Not following: a link of that name is simply replaced, and nothing of
  // the file it named (permissions, owner) is taken over.
  if (exists && !followLinks && S_ISLNK(old.st_mode)) exists = false;
  if (exists) {
    if (!S_ISREG(old.st_mode)) return FailNotAFile(reason, old.st_mode);
    // access() lets root write anything; a file that nobody may write was
    // made read-only on purpose and is refused for root as well.
    if ((old.st_mode & 0222) == 0) return Fail(reason, "the file is read-only");
    if (access(target.c_str(), W_OK) != 0) return FailWithErrno(reason);
  }

  std::string temp = folder + "." + name.substr(0, kMaxTempStem) + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return FailWithErrno(reason);

  mode_t mode = 0666 & ~CurrentUmask();
  if (exists) {
    mode = old.st_mode & 07777;
    // Only root may hand the file back to its owner. When the owner changes,
    // set-user and set-group bits must not carry over to the new owner.
    const bool ownerKept = fchown(fd, old.st_uid, old.st_gid) == 0;
    if (!ownerKept) mode &= 01777;
  }
  // The first step that fails gives the reason.
  int error = 0;
  const auto step = [&error](bool done) {
    if (!done && error == 0) error = errno;
  };
  step(WriteAll(fd, bytes));
  if (error == 0) step(fchmod(fd, mode) == 0);
  if (error == 0 && !scratch) step(fsync(fd) == 0);
  step(close(fd) == 0);
  if (error == 0) step(rename(temp.c_str(), target.c_str()) == 0);
  if (error != 0) {
    unlink(temp.c_str());
    return FailWithError(reason, error);
  }
  if (!scratch) SyncFolder(folder);
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* reason) {
  return WriteAtomic(path, bytes, false, reason);
}

bool WriteScratchFile(const std::string& path, std::string_view bytes, std::string* reason) {
  return WriteAtomic(path, bytes, true, reason);
}

bool FileExists(const std::string& path) {
  std::string systemPath;
  struct stat info;
  return ToSystemPath(path, &systemPath) && stat(systemPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace platform

namespace platform {

std::vector<std::string> ListFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::string systemFolder;
  if (!ToSystemPath(folder, &systemFolder)) return names;
  DIR* dir = opendir(systemFolder.c_str());
  if (!dir) return names;
  const std::string prefix = systemFolder.ends_with('/') ? systemFolder : systemFolder + "/";
  while (const dirent* entry = readdir(dir)) {
    const std::string systemName = entry->d_name;
    struct stat info;
    if (stat((prefix + systemName).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    names.push_back(systemName);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  std::string systemFolder;
  if (!ToSystemPath(folder, &systemFolder)) return entries;
  DIR* dir = opendir(systemFolder.c_str());
  if (!dir) return entries;
  const std::string prefix = systemFolder.ends_with('/') ? systemFolder : systemFolder + "/";
  while (const dirent* entry = readdir(dir)) {
    const std::string systemName = entry->d_name;
    if (systemName.empty() || systemName[0] == '.') continue;
    struct stat info;
    if (stat((prefix + systemName).c_str(), &info) != 0) continue;
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) continue;
    entries.push_back({systemName, S_ISDIR(info.st_mode)});
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace platform
