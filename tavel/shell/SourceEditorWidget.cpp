#include "tavel/shell/SourceEditorWidget.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace tavel {

SourceEditorWidget::SourceEditorWidget(QWidget* parent) : QsciScintilla(parent) {
  // Code page 0: one byte is one character and offsets are byte offsets.
  setUtf8(false);
  SendScintilla(SCI_SETCODEPAGE, 0);
  SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
  setEolVisibility(false);
  setMarginWidth(0, 0);
  setMarginWidth(1, 0);
  setMarginWidth(2, 0);
  setWrapMode(WrapNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Arranged pages indent with a TAB per level; four columns keep deep
  // nesting on screen.
  setTabWidth(4);
  setAcceptDrops(true);
}

void SourceEditorWidget::LoadBytes(std::string_view bytes) {
  SendScintilla(SCI_CLEARALL);
  SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_SETSAVEPOINT);
  SendScintilla(SCI_GOTOPOS, 0);
}

void SourceEditorWidget::ReplaceBytes(std::string_view bytes) {
  SendScintilla(SCI_BEGINUNDOACTION);
  SendScintilla(SCI_CLEARALL);
  SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
  SendScintilla(SCI_ENDUNDOACTION);
}

void SourceEditorWidget::ReplaceRange(long start, long length, std::string_view bytes) {
  SendScintilla(SCI_BEGINUNDOACTION);
  SendScintilla(SCI_SETTARGETRANGE, start, start + length);
  SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.data());
  SendScintilla(SCI_ENDUNDOACTION);
}

std::string SourceEditorWidget::Bytes() const {
  const long length = SendScintilla(SCI_GETLENGTH);
  const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
  return data ? std::string(data, static_cast<std::size_t>(length)) : std::string();
}

long SourceEditorWidget::SelectionStart() const {
  return SendScintilla(SCI_GETSELECTIONSTART);
}

long SourceEditorWidget::SelectionLength() const {
  return SendScintilla(SCI_GETSELECTIONEND) - SendScintilla(SCI_GETSELECTIONSTART);
}

void SourceEditorWidget::SetSelection(long start, long length) {
  SendScintilla(SCI_SETSEL, start, start + length);
}

void SourceEditorWidget::ReleaseKey(const QKeySequence& sequence) {
  if (sequence.isEmpty()) return;
  const int key = sequence[0].toCombined();
  for (QsciCommand* command : standardCommands()->commands()) {
    if (command->key() == key) command->setKey(0);
    if (command->alternateKey() == key) command->setAlternateKey(0);
  }
}

void SourceEditorWidget::keyReleaseEvent(QKeyEvent* event) {
  QsciScintilla::keyReleaseEvent(event);
  emit KeyReleased();
}

void SourceEditorWidget::mouseReleaseEvent(QMouseEvent* event) {
  QsciScintilla::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) emit LeftClicked();
}

// Only a list of files may be dropped here; dropped text is never inserted.
void SourceEditorWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void SourceEditorWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls()) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void SourceEditorWidget::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) paths << url.toLocalFile();
  event->acceptProposedAction();
  emit FilesDropped(paths);
}

}  // namespace tavel
