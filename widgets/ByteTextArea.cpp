#include "widgets/ByteTextArea.h"

#include <algorithm>
#include <utility>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>

#include "html/ChangedSpan.h"
#include "widgets/QtText.h"
#include "widgets/TextAreaAccessible.h"

namespace widgets {
namespace {

// The editor gives colours as 0xBBGGRR.
QColor FromBgr(long bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

ByteTextArea::ByteTextArea(QWidget* parent) : QsciScintilla(parent) {
  setUtf8(false);
  SendScintilla(SCI_SETCODEPAGE, 0);
  SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
  setEolVisibility(false);
  for (int margin = 0; margin < 3; ++margin) setMarginWidth(margin, 0);
  setWrapMode(WrapNone);
  // The horizontal scroll bar follows the longest line shown so far rather
  // than offering the editor's fixed wide range.
  SendScintilla(SCI_SETSCROLLWIDTH, 1);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Arranged pages indent with a TAB per level; four columns keep deep
  // nesting on screen.
  setTabWidth(4);

  InstallTextAreaAccessible();
  // Only the notices before a change: the editor's accessibility hooks act
  // on the ones after it, with the text, and they would walk the page.
  SendScintilla(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &ByteTextArea::NoteComingEdit);
  // Edits made through SendScintilla by others are reported before the
  // next repaint at the latest.
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
    ReportEdits();
    if (updated & SC_UPDATE_SELECTION) ReportCaretToReader(this);
  });
}

// The notice before a change carries the offset where bytes are about to
// be inserted or removed.
void ByteTextArea::NoteComingEdit(int position) {
  if (lowestChange_ < 0 || position < lowestChange_) lowestChange_ = position;
  if (editPending_) return;
  editPending_ = true;
  linesBeforeEdit_ = SendScintilla(SCI_GETLINECOUNT);
}

void ByteTextArea::ReportEdits() {
  if (!editPending_) return;
  editPending_ = false;
  emit textChanged();
  if (SendScintilla(SCI_GETLINECOUNT) != linesBeforeEdit_) emit linesChanged();
  ReportCaretToReader(this);
}

bool ByteTextArea::event(QEvent* event) {
  const bool handled = QsciScintilla::event(event);
  ReportEdits();
  return handled;
}

bool ByteTextArea::viewportEvent(QEvent* event) {
  const bool handled = QsciScintilla::viewportEvent(event);
  ReportEdits();
  return handled;
}

void ByteTextArea::undo() {
  QsciScintilla::undo();
  ReportEdits();
}

void ByteTextArea::redo() {
  QsciScintilla::redo();
  ReportEdits();
}

long ByteTextArea::TakeLowestChange() { return std::exchange(lowestChange_, -1L); }

void ByteTextArea::LoadBytes(std::string_view bytes) {
  SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
  SendScintilla(SCI_CLEARALL);
  // Room for the page and a quarter more, about what the editor's own
  // growth would have left: neither the load nor typing nor an arranged
  // page written over it has to grow the buffer by copying it.
  const std::size_t room = bytes.size() + bytes.size() / 4 + 4096;
  SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(room));
  SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
  SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_SETSAVEPOINT);
  SendScintilla(SCI_GOTOPOS, 0);
  SendScintilla(SCI_SETSCROLLWIDTH, 1);  // measured again for this page
  ReportEdits();
}

void ByteTextArea::ReplaceBytes(std::string_view bytes) {
  const std::string_view current = BytesView();
  html::SpanChange span = html::DifferingSpan(current, bytes);
  // Writing the same text back still counts as an edit: its first
  // character is replaced by itself.
  if (span.removed == 0 && span.inserted == 0 && !current.empty()) {
    span.start = 0;
    span.removed = span.inserted = static_cast<std::size_t>(SendScintilla(SCI_POSITIONAFTER, 0L));
  }
  if (span.removed > 0 || span.inserted > 0) {
    ReplaceRange(static_cast<long>(span.start), static_cast<long>(span.removed), bytes.substr(span.start, span.inserted));
  }
  SendScintilla(SCI_SETEMPTYSELECTION, 0UL);
  SendScintilla(SCI_SETFIRSTVISIBLELINE, 0UL);
}

void ByteTextArea::ReplaceRange(long start, long length, std::string_view bytes) {
  SendScintilla(SCI_BEGINUNDOACTION);
  SendScintilla(SCI_SETTARGETRANGE, start, start + length);
  SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.data());
  SendScintilla(SCI_ENDUNDOACTION);
  ReportEdits();
}

std::string ByteTextArea::Bytes() const { return std::string(BytesView()); }

std::string_view ByteTextArea::BytesView() const {
  const long length = SendScintilla(SCI_GETLENGTH);
  const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
  return data ? std::string_view(data, static_cast<std::size_t>(length)) : std::string_view();
}

long ByteTextArea::SelectionStart() const { return SendScintilla(SCI_GETSELECTIONSTART); }

long ByteTextArea::SelectionLength() const {
  return SendScintilla(SCI_GETSELECTIONEND) - SendScintilla(SCI_GETSELECTIONSTART);
}

void ByteTextArea::SetSelection(long start, long length) {
  SendScintilla(SCI_SETSEL, CharacterStartAt(start), CharacterStartAt(start + length));
}

// Looks at no more than the bytes around pos, so it costs the same on any
// size of page.
long ByteTextArea::CharacterStartAt(long pos) const {
  if (encoding_ != html::Encoding::Utf8) return pos;
  const long length = SendScintilla(SCI_GETLENGTH);
  if (pos <= 0 || pos >= length) return pos;
  const long from = std::max(0L, pos - 3);
  const long to = std::min(length, pos + 1);
  const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, from, to - from));
  if (!data) return pos;
  const std::string_view around(data, static_cast<std::size_t>(to - from));
  return from + static_cast<long>(html::CharacterStart(around, static_cast<std::size_t>(pos - from), encoding_));
}

void ByteTextArea::SetEncoding(html::Encoding encoding) {
  if (encoding == encoding_) return;
  encoding_ = encoding;
  const long anchor = SendScintilla(SCI_GETANCHOR);
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  setUtf8(encoding == html::Encoding::Utf8);
  SendScintilla(SCI_SETSEL, CharacterStartAt(anchor), CharacterStartAt(caret));
}

void ByteTextArea::InsertTyped(const QString& text) {
  const std::string bytes = FromUi(text, encoding_);
  SendScintilla(SCI_BEGINUNDOACTION);
  SendScintilla(SCI_REPLACESEL, static_cast<unsigned long>(0), bytes.c_str());
  SendScintilla(SCI_ENDUNDOACTION);
  ReportEdits();
}

// The editor draws its 8-bit text as Latin-1, so 0x80-0x9F would show as
// empty boxes: in a Western page each such byte on screen is drawn over
// with its windows-1252 character. Only the lines in view are looked at.
void ByteTextArea::paintEvent(QPaintEvent* event) {
  QsciScintilla::paintEvent(event);
  if (encoding_ != html::Encoding::Western) return;
  const long firstVisible = SendScintilla(SCI_GETFIRSTVISIBLELINE);
  const long firstLine = SendScintilla(SCI_DOCLINEFROMVISIBLE, firstVisible);
  const long lastLine = SendScintilla(SCI_DOCLINEFROMVISIBLE, firstVisible + SendScintilla(SCI_LINESONSCREEN) + 1);
  const long selectionStart = SendScintilla(SCI_GETSELECTIONSTART);
  const long selectionEnd = SendScintilla(SCI_GETSELECTIONEND);
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  const QRect view = viewport()->rect();
  QPainter painter(viewport());
  const QPalette colours = palette();
  for (long line = firstLine; line <= lastLine; ++line) {
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
    if (start < 0 || end <= start) continue;
    const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, start, end - start));
    if (!data) continue;
    const int height = static_cast<int>(SendScintilla(SCI_TEXTHEIGHT, line));
    for (long pos = start; pos < end; ++pos) {
      const auto byte = static_cast<unsigned char>(data[pos - start]);
      if (byte < 0x80 || byte >= 0xA0) continue;
      const int x = static_cast<int>(SendScintilla(SCI_POINTXFROMPOSITION, 0L, pos));
      const int y = static_cast<int>(SendScintilla(SCI_POINTYFROMPOSITION, 0L, pos));
      const int right = static_cast<int>(SendScintilla(SCI_POINTXFROMPOSITION, 0L, pos + 1));
      // The box the font draws there may reach a pixel beyond its cell.
      const QRect cell(x, y, std::max(right - x, 1) + 1, height);
      if (!cell.intersects(view)) continue;
      const bool selected = pos >= selectionStart && pos < selectionEnd;
      const long style = SendScintilla(SCI_GETSTYLEAT, pos);
      painter.setFont(lexer() ? lexer()->font(static_cast<int>(style)) : font());
      painter.fillRect(cell, selected ? colours.color(QPalette::Highlight)
                                      : FromBgr(SendScintilla(SCI_STYLEGETBACK, style)));
      painter.setPen(selected ? colours.color(QPalette::HighlightedText)
                              : FromBgr(SendScintilla(SCI_STYLEGETFORE, style)));
      painter.drawText(QRect(x, y, std::max(right - x, 1), height), Qt::AlignLeft | Qt::AlignVCenter,
                       QString(QChar(static_cast<char16_t>(html::AnsiByteToUnicode(byte)))));
      if (pos == caret && hasFocus()) painter.fillRect(QRect(x, y, 1, height), FromBgr(SendScintilla(SCI_GETCARETFORE)));
    }
  }
}

// The editor would write typed text in its 8-bit mode as Latin-1, which
// turns every windows-1252 character of 0x80-0x9F and every character
// beyond into "?". In UTF-8 mode its own handling is right.
void ByteTextArea::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  const bool beyondAscii = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; });
  if (encoding_ == html::Encoding::Western && beyondAscii && text.front().isPrint() &&
      (event->key() == 0 || event->key() > 0x7F) &&
      !isReadOnly()) {
    InsertTyped(text);
    event->accept();
    return;
  }
  QsciScintilla::keyPressEvent(event);
}

void ByteTextArea::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (encoding_ != html::Encoding::Western || commit.isEmpty() || isReadOnly()) {
    QsciScintilla::inputMethodEvent(event);
    return;
  }
  // The editor clears its preedit text first; the committed text then
  // goes in at the caret in the document's encoding.
  QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
  QsciScintilla::inputMethodEvent(&withoutCommit);
  InsertTyped(commit);
  event->accept();
}

QByteArray ByteTextArea::fromMimeData(const QMimeData* source, bool& rectangular) const {
  QsciScintilla::fromMimeData(source, rectangular);
  const std::string bytes = FromUi(source->text(), encoding_);
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QMimeData* ByteTextArea::toMimeData(const QByteArray& text, bool rectangular) const {
  QMimeData* mime = QsciScintilla::toMimeData(text, rectangular);
  mime->setText(Ui(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), encoding_));
  return mime;
}

void ByteTextArea::ReleaseKey(const QKeySequence& sequence) {
  if (sequence.isEmpty()) return;
  const int key = sequence[0].toCombined();
  for (QsciCommand* command : standardCommands()->commands()) {
    if (command->key() == key) command->setKey(0);
    if (command->alternateKey() == key) command->setAlternateKey(0);
  }
}

}  // namespace widgets
