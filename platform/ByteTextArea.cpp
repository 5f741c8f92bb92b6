#include "platform/ByteTextArea.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <QFontDatabase>
#include <QKeySequence>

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

void ByteTextArea::SetSelection(long start, long length) { SendScintilla(SCI_SETSEL, start, start + length); }

void ByteTextArea::ReleaseKey(const QKeySequence& sequence) {
  if (sequence.isEmpty()) return;
  const int key = sequence[0].toCombined();
  for (QsciCommand* command : standardCommands()->commands()) {
    if (command->key() == key) command->setKey(0);
    if (command->alternateKey() == key) command->setAlternateKey(0);
  }
}

}  // namespace platform
