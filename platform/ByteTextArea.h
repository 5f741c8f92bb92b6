#pragma once
// The text area both programs show a page in: a QScintilla editor in 8-bit
// mode (code page 0), so one byte is one character and offsets are byte
// offsets. It is filled by appending with an explicit length and read
// through the character pointer with the length, so NUL bytes and every
// line-end style survive; a line break typed by the user is CR LF. Each
// program derives its own control from it for the events it needs.

#include <Qsci/qsciscintilla.h>

#include <string>
#include <string_view>

class QKeySequence;

namespace platform {

class ByteTextArea : public QsciScintilla {
  Q_OBJECT

 public:
  explicit ByteTextArea(QWidget* parent = nullptr);

  // Replaces the whole text with bytes and starts a new undo history (a
  // load). The caret goes to the start.
  virtual void LoadBytes(std::string_view bytes);

  // Replaces the whole text with bytes as one undo step (a program edit).
  void ReplaceBytes(std::string_view bytes);

  // Replaces length bytes at start with bytes as one undo step, keeping the
  // view where it is.
  void ReplaceRange(long start, long length, std::string_view bytes);

  // The whole text, byte for byte.
  std::string Bytes() const;

  // The caret as a byte offset, and the selection's start and length.
  long SelectionStart() const;
  long SelectionLength() const;
  virtual void SetSelection(long start, long length);

  // Removes the editor's own key binding for the key sequence, so that a
  // menu shortcut of the window gets the key instead.
  void ReleaseKey(const QKeySequence& sequence);
};

}  // namespace platform
