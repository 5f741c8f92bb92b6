#include "tavel/shell/SourceEditorWidget.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace tavel {
SourceEditorWidget::SourceEditorWidget(QWidget* parent) : widgets::ByteTextArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setAcceptDrops(true);
}

void SourceEditorWidget::keyReleaseEvent(QKeyEvent* event) {
  QsciScintilla::keyReleaseEvent(event);
  emit KeyReleased();
}

void SourceEditorWidget::mouseReleaseEvent(QMouseEvent* event) {
  QsciScintilla::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) emit LeftClicked();
}

// Only one file may be dropped here; dropped text is never inserted, and
// several files are refused while they are dragged, not ignored on the drop.
void SourceEditorWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (IsOneFileDrop(event->mimeData())) {
    AcceptDropAsCopy(event);
  } else {
    event->ignore();
  }
}

void SourceEditorWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (IsOneFileDrop(event->mimeData())) {
    AcceptDropAsCopy(event);
  } else {
    event->ignore();
  }
}

void SourceEditorWidget::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) paths << url.toLocalFile();
  AcceptDropAsCopy(event);
  emit FilesDropped(paths);
}

bool IsOneFileDrop(const QMimeData* data) {
  const QList<QUrl> urls = data->urls();
  return urls.size() == 1 && urls.front().isLocalFile() && !urls.front().toLocalFile().isEmpty();
}

void AcceptDropAsCopy(QDropEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

}  // namespace tavel
