#pragma once
// HTX, the document's text box: a QScintilla editor in 8-bit mode (code page
// 0), so one byte is one character and offsets are byte offsets. It is filled
// by appending with an explicit length and read through the character pointer
// with the length, so NUL bytes and every line-end style survive; a line
// break typed by the user is CR LF. It raises SelChange on every caret move,
// selection change and text change, whether the user or the program made it.

#include <Qsci/qsciscintilla.h>

#include <string>
#include <string_view>

class QKeySequence;

namespace tavelone {

class TextBoxControl : public QsciScintilla {
  Q_OBJECT

 public:
  explicit TextBoxControl(QWidget* parent = nullptr);

  // Replaces the whole text with bytes and starts a new undo history (a load).
  // The caret goes to the start.
  void LoadBytes(std::string_view bytes);

  // Replaces length bytes at start with bytes as one undo step, keeping the
  // view where it is.
  void ReplaceRange(long start, long length, std::string_view bytes);

  // The whole text, byte for byte.
  std::string Bytes() const;

  // The caret as the number of bytes before it, and the selection's length.
  long SelectionStart() const;
  long SelectionLength() const;
  void SetSelection(long start, long length);

  // Removes the editor's own key binding for the key sequence, so that the
  // window's menu shortcut gets the key instead.
  void ReleaseKey(const QKeySequence& sequence);

 signals:
  void SelChange();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Raises SelChange when the caret or the selection moved since last time.
  void CheckSelection();
  // Raises SelChange whether or not anything moved.
  void ReportSelection();

  long anchor_ = 0;
  long caret_ = 0;
};

}  // namespace tavelone
