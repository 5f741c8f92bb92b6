#include "platform/ByteTextArea.h"

#include <algorithm>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>

#include "platform/QtText.h"

namespace platform {

ByteTextArea::ByteTextArea(QWidget* parent) : QsciScintilla(parent) {
  setUtf8(false);
  SendScintilla(SCI_SETCODEPAGE, 0);
  SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
  setEolVisibility(false);
  for (int margin = 0; margin < 3; ++margin) setMarginWidth(margin, 0);
  setWrapMode(WrapNone);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Arranged pages indent with a TAB per level; four columns keep deep
  // nesting on screen.
  setTabWidth(4);
}

void ByteTextArea::LoadBytes(std::string_view bytes) {
  SendScintilla(SCI_CLEARALL);
  SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_SETSAVEPOINT);
  SendScintilla(SCI_GOTOPOS, 0);
}

void ByteTextArea::ReplaceBytes(std::string_view bytes) {
  SendScintilla(SCI_BEGINUNDOACTION);
  SendScintilla(SCI_CLEARALL);
  SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
  SendScintilla(SCI_ENDUNDOACTION);
}

void ByteTextArea::ReplaceRange(long start, long length, std::string_view bytes) {
  SendScintilla(SCI_BEGINUNDOACTION);
  SendScintilla(SCI_SETTARGETRANGE, start, start + length);
  SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.data());
  SendScintilla(SCI_ENDUNDOACTION);
}

std::string ByteTextArea::Bytes() const {
  const long length = SendScintilla(SCI_GETLENGTH);
  const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
  return data ? std::string(data, static_cast<std::size_t>(length)) : std::string();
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
  if (encoding_ != Encoding::Utf8) return pos;
  const long length = SendScintilla(SCI_GETLENGTH);
  if (pos <= 0 || pos >= length) return pos;
  const long from = std::max(0L, pos - 3);
  const long to = std::min(length, pos + 1);
  const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, from, to - from));
  if (!data) return pos;
  const std::string_view around(data, static_cast<std::size_t>(to - from));
  return from + static_cast<long>(CharacterStart(around, static_cast<std::size_t>(pos - from), encoding_));
}

void ByteTextArea::SetEncoding(Encoding encoding) {
  if (encoding == encoding_) return;
  encoding_ = encoding;
  const long anchor = SendScintilla(SCI_GETANCHOR);
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  setUtf8(encoding == Encoding::Utf8);
  SendScintilla(SCI_SETSEL, CharacterStartAt(anchor), CharacterStartAt(caret));
}

void ByteTextArea::InsertTyped(const QString& text) {
  const std::string bytes = FromUi(text, encoding_);
  SendScintilla(SCI_BEGINUNDOACTION);
  SendScintilla(SCI_REPLACESEL, static_cast<unsigned long>(0), bytes.c_str());
  SendScintilla(SCI_ENDUNDOACTION);
}

// The editor would write typed text in its 8-bit mode as Latin-1, which
// turns every windows-1252 character of 0x80-0x9F and every character
// beyond into "?". In UTF-8 mode its own handling is right.
void ByteTextArea::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  const bool beyondAscii = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; });
  if (encoding_ == Encoding::Western && beyondAscii && text.front().isPrint() &&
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
  if (encoding_ != Encoding::Western || commit.isEmpty() || isReadOnly()) {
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

}  // namespace platform
