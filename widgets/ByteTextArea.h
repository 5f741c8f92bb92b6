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
//
// A key press costs the same on any size of page: the editor is told of
// coming changes only (not of their text, which its accessibility hooks
// would copy and place by counting every character before them), and
// textChanged and linesChanged are emitted once the edit is done, at the
// end of the event, of the undo or redo, or of the method that made it.
// Screen readers get the cheap interface of TextAreaAccessible.h.

#include <Qsci/qsciscintilla.h>

#include <string>
#include <string_view>

#include "html/Encoding.h"

class QKeySequence;

namespace widgets {

class ByteTextArea : public QsciScintilla {
  Q_OBJECT

 public:
  explicit ByteTextArea(QWidget* parent = nullptr);

  // Replaces the whole text with bytes and starts a new undo history (a
  // load). The caret goes to the start. The editor's buffer is sized once
  // for the page, and nothing of it is recorded for undo.
  virtual void LoadBytes(std::string_view bytes);

  // Makes bytes the whole text as one undo step (a program edit): only the
  // span that differs is replaced, so the edit and its undo grow with the
  // change. Like a whole replacement, it counts as an edit even when
  // nothing differs (unless the page is empty), and leaves the caret at the
  // start and the first line at the top.
  void ReplaceBytes(std::string_view bytes);

  // Replaces length bytes at start with bytes as one undo step, keeping the
  // view where it is.
  void ReplaceRange(long start, long length, std::string_view bytes);

  // The whole text, byte for byte.
  std::string Bytes() const;

  // Emits textChanged, and linesChanged when the number of lines changed,
  // for edits made since the last report. Every event of the text area,
  // undo, redo and this class's editing methods report on their own; code
  // that edits through SendScintilla calls this when it is done.
  void ReportEdits();

  // The caret as a byte offset, and the selection's start and length.
  // SetSelection moves an end that falls inside a multi-byte character to
  // that character's start.
  long SelectionStart() const;
  long SelectionLength() const;
  virtual void SetSelection(long start, long length);

  // How the bytes are shown and how typed text is written. Changing it
  // changes no byte and is no edit; a caret that would rest inside a
  // multi-byte character moves to its start.
  void SetEncoding(html::Encoding encoding);
  html::Encoding DocumentEncoding() const { return encoding_; }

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

  void undo() override;
  void redo() override;

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
  QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;

 private:
  long CharacterStartAt(long pos) const;
  void NoteComingEdit(int position);

  html::Encoding encoding_ = html::Encoding::Western;
  long lowestChange_ = -1;
  bool editPending_ = false;
  long linesBeforeEdit_ = 0;
};

}  // namespace widgets
