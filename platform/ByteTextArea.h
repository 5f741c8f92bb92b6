#pragma once
// The text area both programs show a page in: a QScintilla editor in its
// UTF-8 mode for a UTF-8 document and in 8-bit mode for a Western one. In
// both, offsets are byte offsets and the bytes stay exactly as loaded: bytes
// that are not valid UTF-8 show as the editor's byte blobs. It is filled by
// appending with an explicit length and read through the character pointer
// with the length, so NUL bytes and every line-end style survive; a line
// break typed by the user is CR LF. A Western page shows 0x80-0x9F as the
// windows-1252 characters, not as the control characters the editor's
// 8-bit mode draws there. Text typed, pasted, dropped or given by
// an input method is written in the document's encoding, a character it
// cannot hold as a numeric character reference. Each program derives its
// own control from it for the events it needs.

#include <Qsci/qsciscintilla.h>

#include <string>
#include <string_view>

#include "platform/Encoding.h"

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
  // SetSelection moves an end that falls inside a multi-byte character to
  // that character's start.
  long SelectionStart() const;
  long SelectionLength() const;
  virtual void SetSelection(long start, long length);

  // How the bytes are shown and how typed text is written. Changing it
  // changes no byte and is no edit; a caret that would rest inside a
  // multi-byte character moves to its start.
  void SetEncoding(Encoding encoding);
  Encoding DocumentEncoding() const { return encoding_; }

  // Replaces the selection with text in the document's encoding, as one
  // undo step, as if the user had typed it.
  void InsertTyped(const QString& text);

  // Removes the editor's own key binding for the key sequence, so that a
  // menu shortcut of the window gets the key instead.
  void ReleaseKey(const QKeySequence& sequence);

  // The text as a view of the editor's own buffer: valid until the text
  // next changes.
  std::string_view BytesView() const;

  // The lowest offset where bytes were inserted or removed since the last
  // call, or -1 when none were; each call starts the count again. Scans
  // that keep checkpoints of the text learn from it what to drop.
  long TakeLowestChange();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
  QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;

 private:
  long CharacterStartAt(long pos) const;

  Encoding encoding_ = Encoding::Western;
  long lowestChange_ = -1;
};

}  // namespace platform
