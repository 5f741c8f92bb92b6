#pragma once
// Every modal question the programs ask goes through this interface: message
// boxes and the open and save dialogs. The window code holds a Prompts and
// never builds a box itself, so tests can answer each prompt from a script.
// Texts are bytes: UTF-8 when they are valid UTF-8 (a text that quotes a
// file name, whose bytes are the file system's), else the program's code
// page. A CR, LF or CR LF in a message text is a line break. Paths are the
// file system's bytes.

#include <string>

namespace platform {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry };

// The flag bits a file dialog honours. The open set and the save set are the
// two combinations the programs pass.
enum FileDialogFlag : unsigned {
  kOverwritePrompt = 0x2,
  kHideReadOnly = 0x4,
  kFileMustExist = 0x1000,
  kExplorer = 0x80000,
};
constexpr unsigned kOpenDialogFlags = kExplorer | kFileMustExist | kHideReadOnly;   // 0x81004
constexpr unsigned kSaveDialogFlags = kExplorer | kOverwritePrompt | kHideReadOnly;  // 0x80006

struct MessageRequest {
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  std::string title;
  std::string text;
};

struct FileDialogRequest {
  std::string title;
  // Pairs of description and pattern list, each followed by a NUL except the
  // last: "Html document\0*.htm;*.html\0All files (*.*)\0*.*".
  std::string filter;
  unsigned flags = kOpenDialogFlags;  // kFileMustExist makes it an open dialog
  std::string initialFolder;          // "" for the default folder
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  // Shows a modal box and returns the button the user chose. Closing the box
  // without a button counts as Cancel where there is one, else No, else Ok.
  virtual MessageAnswer ShowMessage(const MessageRequest& request) = 0;
  // Shows the open dialog (flags with kFileMustExist) or the save dialog and
  // returns the chosen full path, or "" when the user cancelled.
  virtual std::string ShowFileDialog(const FileDialogRequest& request) = 0;
};

}  // namespace platform
