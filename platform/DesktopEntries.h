#pragma once
// "Open with" entries as freedesktop.org desktops find them: one desktop file
// per verb in the user's applications folder, naming the program that opens
// the files, the MIME types it offers to open and a mark saying that this
// layer wrote it. A file without that mark belongs to someone else and is
// never rewritten or removed. Paths and captions are in the program's code
// page like every other string the programs hold; the files are UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The user's own applications folder, without a trailing "/":
// $XDG_DATA_HOME/applications, or $HOME/.local/share/applications when
// XDG_DATA_HOME is unset, empty or not an absolute path. "" when no absolute
// base is known or the code page cannot hold it.
std::string UserApplicationsFolder();

// The MIME type of the files with this extension (without the dot, in any
// letter case), or "" for an extension this layer does not know.
std::string MimeTypeForExtension(std::string_view extension);

struct OpenWithEntry {
  std::string caption;                 // the name shown in "Open with" menus
  std::string programPath;             // started with the chosen file as its one argument
  std::vector<std::string> mimeTypes;  // e.g. "text/html"
};

enum class EntryState {
  Missing,  // no file of that name
  Ours,     // written by this layer for this verb
  Foreign,  // someone else's file, or one that cannot be read
};

class DesktopEntries {
 public:
  // folder holds the entries, normally UserApplicationsFolder(); tests pass
  // a folder of their own.
  explicit DesktopEntries(std::string folder);

  const std::string& Folder() const { return folder_; }

  // The file of the verb's entry; "" without a folder, or for a verb that is
  // empty or holds anything but ASCII letters, digits, "-" and "_". Verbs
  // differing only in letter case share one file.
  std::string EntryPath(std::string_view verb) const;

  // Reads the verb's entry into *entry when it is Ours. programPath is ""
  // when the entry's command is not one this layer writes (edited by hand).
  EntryState Read(std::string_view verb, OpenWithEntry* entry) const;

  // Writes the verb's entry, replacing an entry of ours whole and creating
  // the folder when needed. Returns false and changes nothing when the file
  // is Foreign, the program path is not absolute or holds a NUL, there is no
  // MIME type, or the write fails.
  bool Write(std::string_view verb, const OpenWithEntry& entry);

  // Removes the verb's entry when it is Ours. True when no entry of ours is
  // left (also when there was none); false when the file is Foreign or could
  // not be removed.
  bool Remove(std::string_view verb);

 private:
  std::string folder_;
};

}  // namespace platform
