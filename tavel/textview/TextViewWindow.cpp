#include "tavel/textview/TextViewWindow.h"

#include "tavel/resources/StringTable.h"
#include "widgets/QtText.h"
#include "tavel/shell/SourceEditorWidget.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QStringList>

namespace tavel {
namespace {

// A list entry holds one line: the piece's line breaks show as spaces.
QString ListEntry(const std::string& text, html::Encoding encoding) {
  QString entry = widgets::Ui(text, encoding);
  entry.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return entry;
}

}  // namespace

TextViewWindow::TextViewWindow(std::string_view source, const std::vector<std::string>& unformattedTags,
                               html::Encoding encoding, QWidget* parent)
    : QWidget(parent, Qt::Window), encoding_(encoding) {
  setObjectName(QStringLiteral("frmTextIt"));
  setWindowTitle(widgets::Ui(ResourceText(200)));
  setWindowIcon(QIcon(QStringLiteral(":/tavel/icon110.png")));

  eList = new QListWidget(this);
  eList->setObjectName(QStringLiteral("eList"));
  eList->setSelectionMode(QAbstractItemView::SingleSelection);
  eList->setUniformItemSizes(true);  // pages may have tens of thousands of pieces
  eList->setAccessibleName(tr("Text pieces"));
  eText = new SourceEditorWidget(this);
  eText->setObjectName(QStringLiteral("eText"));
  eText->setAccessibleName(tr("Text"));
  eText->setAccessibleDescription(tr("The chosen piece as it reads, without tags"));
  eText->setWrapMode(QsciScintilla::WrapWord);
  eText->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Nothing typed here could be kept before a piece is chosen.
  eText->setReadOnly(true);
  eText->SetEncoding(encoding);

  pieces_ = CollectTextPieces(source, unformattedTags, encoding);
  QStringList entries;
  entries.reserve(static_cast<qsizetype>(pieces_.size()));
  for (const TextPiece& piece : pieces_) entries << ListEntry(piece.text, encoding);
  eList->addItems(entries);
  connect(eList, &QListWidget::itemSelectionChanged, this, &TextViewWindow::SelectTextPiece);

  resize(640, 420);
}

void TextViewWindow::SelectTextPiece() {
  const QList<QListWidgetItem*> selected = eList->selectedItems();
  if (selected.size() != 1) return;
  const int n = eList->row(selected.front());
  if (n == current_) return;
  if (current_ >= 0) StoreCurrentPiece(true);
  eText->setReadOnly(false);
  eText->LoadBytes(EditorTextFromPiece(pieces_[static_cast<std::size_t>(n)].text));
  current_ = n;
}

void TextViewWindow::StoreCurrentPiece(bool updateList) {
  TextPiece& piece = pieces_[static_cast<std::size_t>(current_)];
  piece.text = PieceTextFromEditor(eText->Bytes());
  if (updateList) eList->item(current_)->setText(ListEntry(piece.text, encoding_));
}

void TextViewWindow::closeEvent(QCloseEvent* event) {
  if (current_ >= 0) StoreCurrentPiece(false);
  event->accept();
  emit Closed();
}

void TextViewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int half = width() / 2;
  eList->setGeometry(0, eList->y(), half, height());
  eText->setGeometry(half, eText->y(), width() - half, height());
}

}  // namespace tavel
