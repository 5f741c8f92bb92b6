#pragma once
// The source text area tMain: a QScintilla editor in 8-bit mode that holds
// the document's exact bytes. It is filled by appending with an explicit
// length and read through the character pointer with the length, so NUL
// bytes and every line-end style survive; a line break typed by the user is
// CR LF. It reports key releases and left clicks, which schedule the tag
// inspector's refresh.

#include <Qsci/qsciscintilla.h>

#include <string>
#include <string_view>

class QKeySequence;

namespace tavel {

class SourceEditorWidget : public QsciScintilla {
  Q_OBJECT

 public:
  explicit SourceEditorWidget(QWidget* parent = nullptr);

  // Replaces the text with bytes and starts a new undo history (a load).
  void LoadBytes(std::string_view bytes);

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
  void SetSelection(long start, long length);

  // Removes this editor's own key binding for the key sequence, so that a
  // menu shortcut of the window gets the key instead.
  void ReleaseKey(const QKeySequence& sequence);

 signals:
  void KeyReleased();
  void LeftClicked();
  void FilesDropped(const QStringList& paths);

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace tavel
