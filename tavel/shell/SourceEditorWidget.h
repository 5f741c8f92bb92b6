#pragma once
// The source text area tMain: the 8-bit text area that holds the
// document's exact bytes. It reports key releases and left clicks, which
// schedule the tag inspector's refresh, and passes dropped files on.

#include "widgets/ByteTextArea.h"

class QDropEvent;
class QMimeData;

namespace tavel {

class SourceEditorWidget : public widgets::ByteTextArea {
  Q_OBJECT

 public:
  explicit SourceEditorWidget(QWidget* parent = nullptr);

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

// True when data is exactly one local file, the only drop the window takes.
bool IsOneFileDrop(const QMimeData* data);

// Accepts a drag or drop of files as a copy: a dropped file is opened, never
// moved, since a source that honoured a move would delete the original.
void AcceptDropAsCopy(QDropEvent* event);

}  // namespace tavel
