#pragma once
// The "Open with" verb of TavelOne and the Options item "Explorer Context
// Menu" over it. The verb is the one the other program registers too, so the
// program that registered last is the one the desktop starts. The entries
// live in the desktop's applications folder (platform::DesktopEntries);
// the key of the verb's command reads as the command of the program that the
// verb's entry starts. A file this layer did not write is never changed or
// removed, and an entry that starts another program is never removed: it is
// only taken over when this program registers.

#include <string>
#include <string_view>

namespace platform {
class DesktopEntries;
}

namespace tavelone {

// The verb both programs register for HTML files, and the caption it shows.
inline constexpr std::string_view kExplorerVerb = "Tavelline";

// The key whose default value is the verb's command.
inline constexpr std::string_view kExplorerVerbCommandKey = "htmlfile\\Shell\\Tavelline\\Command";

// The verb's command for programPath: the path in double quotes, a space,
// then "%1" in double quotes.
std::string ExplorerVerbCommand(std::string_view programPath);

// The default value of subkey as the desktop entries hold it: for
// kExplorerVerbCommandKey the command of the program that the verb's entry
// starts for HTML files, when the entry is one this layer wrote; "" when
// there is none, and for every other key.
std::string ReadRegString(const platform::DesktopEntries& entries, std::string_view subkey);

// The check mark: the verb starts programPath for HTML files. False for an
// empty programPath.
bool IsExplorerVerbRegistered(const platform::DesktopEntries& entries, const std::string& programPath);

enum class ExplorerVerbError {
  None,
  NoFolder,      // no applications folder is known
  NoProgram,     // the program's own path is not known
  NotOurs,       // a file this layer did not write has the entry's name
  AddFailed,     // the entry or the folder's MIME cache could not be written
  RemoveFailed,  // the entry could not be removed
};

struct ExplorerVerbChange {
  bool registered = false;  // the state afterwards, which the check mark shows
  ExplorerVerbError error = ExplorerVerbError::None;
  std::string entryPath;  // the entry's file, for the message
};

// Registers the verb to start programPath for HTML files (wanted) or takes
// it off, and reads the state back. Taking it off removes only an entry that
// starts programPath; the verb of another program is left as it is, which
// counts as done since it does not start this one.
ExplorerVerbChange SetExplorerVerb(platform::DesktopEntries& entries, bool wanted, const std::string& programPath);

// The message for a change that did not come true; "" when it did. Lines
// are separated by CR LF.
std::string ExplorerVerbErrorText(const ExplorerVerbChange& change);

}  // namespace tavelone
