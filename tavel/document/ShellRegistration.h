#pragma once
// Tavel's "Open with" verb for html files and the File menu's "Register html
// files" command over it. The three routines keep the shape of a file-type
// registration: a verb registered for an extension counts only when its
// command starts this very program. They work on the desktop's entries
// through platform::DesktopEntries: registering adds the extension's type to
// the verb's entry, unregistering takes off only what this program put there.

#include <string>
#include <string_view>

#include "tavel/shell/AppPaths.h"

namespace platform {
class DesktopEntries;
}

namespace tavel {

// The verb Tavel registers, shared with the first-generation editor: the
// program that registered last is the one the desktop starts.
inline constexpr std::string_view kTavelVerb = "Tavelline";

// True when the verb's entry is ours, starts programPath and offers the
// MIME type of the extension (without the dot, any letter case).
bool IsRegisteredForFileType(const platform::DesktopEntries& entries, std::string_view extension,
                             std::string_view verb, const std::string& programPath);

// Makes the verb, shown as verbCaption, start programPath for files of the
// extension. An entry of the verb that starts another program (another copy)
// is taken over. Returns false for an extension without a known type, for
// someone else's file under the verb's name, and when the write fails.
bool RegisterFileType(platform::DesktopEntries& entries, std::string_view extension,
                      std::string_view verb, const std::string& verbCaption,
                      const std::string& programPath);

// Takes the extension's type off the verb's entry when that entry starts
// programPath; the entry goes with its last type. An entry that starts
// another program, or a file that is not ours, stays as it is. Returns true
// when afterwards the verb does not start programPath for the extension.
bool UnregisterFileType(platform::DesktopEntries& entries, std::string_view extension,
                        std::string_view verb, const std::string& programPath);

// The program the verb starts: the program path of the record when it is
// absolute, else runningProgramPath, since a path relative to the folder the
// program was started from means nothing to the desktop.
std::string RegistrationProgramPath(const ProgramPathRecord& record, std::string_view runningProgramPath);

// The check mark of "Register html files": Tavel's verb starts programPath
// for ".htm" files.
bool IsHtmlRegistered(const platform::DesktopEntries& entries, const std::string& programPath);

struct HtmlRegistration {
  bool registered = false;  // the state afterwards, which the check mark shows
  int errorText = 0;        // 0 when the wish came true, else text 131 or 132
  std::string entryPath;    // the file the message names
};

// Registers Tavel's verb (caption: text 120 without its access key) for
// ".htm" and ".html" files when wanted, or takes it off both, and reads the
// state back.
HtmlRegistration SetHtmlRegistration(platform::DesktopEntries& entries, bool wanted,
                                     const std::string& programPath);

}  // namespace tavel
