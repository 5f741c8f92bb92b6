#include "widgets/TextAreaAccessible.h"

#include <Qsci/qsciscintillabase.h>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <string_view>

#include "widgets/ByteTextArea.h"
#include "widgets/QtText.h"

namespace widgets {
namespace {

using Sci = QsciScintillaBase;

class TextAreaAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TextAreaAccessible(ByteTextArea* area) : QAccessibleWidget(area, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // A window names its text area; one it left unnamed is still "Text",
  // never nothing.
  QString text(QAccessible::Text t) const override {
    const QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) return QCoreApplication::translate("widgets::TextArea", "Text");
    return text;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Area()->isReadOnly();
    state.readOnly = Area()->isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  // The caret and the selection.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || selectionCount() == 0) return;
    *startOffset = OffsetOf(Send(Sci::SCI_GETSELECTIONSTART));
    *endOffset = OffsetOf(Send(Sci::SCI_GETSELECTIONEND));
  }
  int selectionCount() const override {
    return Send(Sci::SCI_GETSELECTIONSTART) != Send(Sci::SCI_GETSELECTIONEND) ? 1 : 0;
  }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Send(Sci::SCI_SETEMPTYSELECTION, Send(Sci::SCI_GETCURRENTPOS));
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) Send(Sci::SCI_SETSEL, PositionOf(startOffset), PositionOf(endOffset));
  }
  int cursorPosition() const override { return OffsetOf(Send(Sci::SCI_GETCURRENTPOS)); }
  void setCursorPosition(int position) override { Send(Sci::SCI_GOTOPOS, PositionOf(position)); }

  // The text, read when asked.
  QString text(int startOffset, int endOffset) const override {
    return TextBetween(PositionOf(startOffset), PositionOf(endOffset));
  }
  int characterCount() const override { return OffsetOf(Send(Sci::SCI_GETLENGTH)); }

  // Characters and lines are found around the offset alone; the other
  // boundaries fall back to Qt's reading of the whole text.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override {
    const long length = Send(Sci::SCI_GETLENGTH);
    const long pos = offset == -1 ? length : PositionOf(offset);
    long start = 0;
    long end = 0;
    switch (boundary) {
      case QAccessible::CharBoundary:
        start = pos;
        end = Send(Sci::SCI_POSITIONAFTER, pos);
        break;
      case QAccessible::LineBoundary: {
        const long line = Send(Sci::SCI_LINEFROMPOSITION, pos);
        start = Send(Sci::SCI_POSITIONFROMLINE, line);
        end = line + 1 < Send(Sci::SCI_GETLINECOUNT) ? Send(Sci::SCI_POSITIONFROMLINE, line + 1) : length;
        break;
      }
      default:
        return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
    }
    *startOffset = OffsetOf(start);
    *endOffset = OffsetOf(end);
    return TextBetween(start, end);
  }

  QRect characterRect(int offset) const override {
    const long pos = PositionOf(offset);
    const int x = static_cast<int>(Send(Sci::SCI_POINTXFROMPOSITION, 0, pos));
    const int y = static_cast<int>(Send(Sci::SCI_POINTYFROMPOSITION, 0, pos));
    const int right = static_cast<int>(Send(Sci::SCI_POINTXFROMPOSITION, 0, Send(Sci::SCI_POSITIONAFTER, pos)));
    const int height = static_cast<int>(Send(Sci::SCI_TEXTHEIGHT, Send(Sci::SCI_LINEFROMPOSITION, pos)));
    const QRect cell(x, y, std::max(right - x, 1), height);
    return QRect(Area()->viewport()->mapToGlobal(cell.topLeft()), cell.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = Area()->viewport()->mapFromGlobal(point);
    const long pos = Send(Sci::SCI_POSITIONFROMPOINTCLOSE, local.x(), local.y());
    return pos < 0 ? -1 : OffsetOf(pos);
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    Send(Sci::SCI_SCROLLRANGE, PositionOf(endIndex), PositionOf(startIndex));
  }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return QString();
  }

 private:
  ByteTextArea* Area() const { return static_cast<ByteTextArea*>(widget()); }

  long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const {
    return Area()->SendScintilla(message, wParam, lParam);
  }

  bool Utf8() const { return Area()->DocumentEncoding() == html::Encoding::Utf8; }

  // In a Western page each byte is one character of the Basic Multilingual
  // Plane, so offsets are bytes. A UTF-8 page needs the editor's index; it
  // lives as long as the area (Qt keeps this interface as long, and drops
  // it only while the area is being destroyed).
  void EnsureIndex() const {
    if (indexed_) return;
    Send(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    indexed_ = true;
  }

  int OffsetOf(long pos) const {
    if (!Utf8()) return static_cast<int>(pos);
    EnsureIndex();
    const long line = Send(Sci::SCI_LINEFROMPOSITION, pos);
    const long lineStart = Send(Sci::SCI_POSITIONFROMLINE, line);
    return static_cast<int>(Send(Sci::SCI_INDEXPOSITIONFROMLINE, line, Sci::SC_LINECHARACTERINDEX_UTF16) +
                            Send(Sci::SCI_COUNTCODEUNITS, lineStart, pos));
  }

  long PositionOf(int offset) const {
    const long length = Send(Sci::SCI_GETLENGTH);
    if (offset <= 0) return 0;
    if (!Utf8()) return std::min<long>(offset, length);
    EnsureIndex();
    const long line = Send(Sci::SCI_LINEFROMINDEXPOSITION, offset, Sci::SC_LINECHARACTERINDEX_UTF16);
    const long lineStart = Send(Sci::SCI_POSITIONFROMLINE, line);
    const long within = offset - Send(Sci::SCI_INDEXPOSITIONFROMLINE, line, Sci::SC_LINECHARACTERINDEX_UTF16);
    const long pos = Send(Sci::SCI_POSITIONRELATIVECODEUNITS, lineStart, within);
    // Past the end the editor answers 0.
    return pos == 0 && within > 0 ? length : pos;
  }

  QString TextBetween(long start, long end) const {
    if (end <= start) return QString();
    const auto* data = reinterpret_cast<const char*>(Send(Sci::SCI_GETRANGEPOINTER, start, end - start));
    if (!data) return QString();
    return Ui(std::string_view(data, static_cast<std::size_t>(end - start)), Area()->DocumentEncoding());
  }

  mutable bool indexed_ = false;
};

QAccessibleInterface* TextAreaFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(ByteTextArea::staticMetaObject.className()) && object && object->isWidgetType()) {
    return new TextAreaAccessible(static_cast<ByteTextArea*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallTextAreaAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(TextAreaFactory);
    return true;
  }();
  (void)installed;
}

void ReportCaretToReader(ByteTextArea* area) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(area);
  if (!accessible || !accessible->textInterface()) return;
  QAccessibleTextCursorEvent event(area, accessible->textInterface()->cursorPosition());
  QAccessible::updateAccessibility(&event);
}

}  // namespace widgets
