#include "tavelone/shell/TextBoxControl.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <QFontDatabase>
#include <QKeySequence>

namespace tavelone {

TextBoxControl::TextBoxControl(QWidget* parent) : QsciScintilla(parent) {
  setUtf8(false);
  SendScintilla(SCI_SETCODEPAGE, 0);
  SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
  setEolVisibility(false);
  for (int margin = 0; margin < 3; ++margin) setMarginWidth(margin, 0);
  setWrapMode(WrapNone);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Text changes are reported at once. Caret moves are looked for after each
  // key and mouse event, and, for whatever else moves them (the context
  // menu, undo), when the editor next updates its view.
  connect(this, &QsciScintilla::textChanged, this, &TextBoxControl::SelChange);
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
    if (updated & SC_UPDATE_SELECTION) CheckSelection();
  });
}

void TextBoxControl::LoadBytes(std::string_view bytes) {
  SendScintilla(SCI_CLEARALL);
  SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_SETSAVEPOINT);
  SendScintilla(SCI_GOTOPOS, 0);
  ReportSelection();
}

void TextBoxControl::ReplaceRange(long start, long length, std::string_view bytes) {
  SendScintilla(SCI_BEGINUNDOACTION);
  SendScintilla(SCI_SETTARGETRANGE, start, start + length);
  SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.data());
  SendScintilla(SCI_ENDUNDOACTION);
}

std::string TextBoxControl::Bytes() const {
  const long length = SendScintilla(SCI_GETLENGTH);
  const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
  return data ? std::string(data, static_cast<std::size_t>(length)) : std::string();
}

long TextBoxControl::SelectionStart() const {
  return SendScintilla(SCI_GETSELECTIONSTART);
}

long TextBoxControl::SelectionLength() const {
  return SendScintilla(SCI_GETSELECTIONEND) - SendScintilla(SCI_GETSELECTIONSTART);
}

void TextBoxControl::SetSelection(long start, long length) {
  SendScintilla(SCI_SETSEL, start, start + length);
  ReportSelection();
}

void TextBoxControl::CheckSelection() {
  const long anchor = SendScintilla(SCI_GETANCHOR);
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  if (anchor == anchor_ && caret == caret_) return;
  anchor_ = anchor;
  caret_ = caret;
  emit SelChange();
}

void TextBoxControl::ReportSelection() {
  anchor_ = caret_ = -1;
  CheckSelection();
}

void TextBoxControl::keyPressEvent(QKeyEvent* event) {
  QsciScintilla::keyPressEvent(event);
  CheckSelection();
}

void TextBoxControl::mousePressEvent(QMouseEvent* event) {
  QsciScintilla::mousePressEvent(event);
  CheckSelection();
}

void TextBoxControl::mouseMoveEvent(QMouseEvent* event) {
  QsciScintilla::mouseMoveEvent(event);
  CheckSelection();
}

void TextBoxControl::mouseReleaseEvent(QMouseEvent* event) {
  QsciScintilla::mouseReleaseEvent(event);
  CheckSelection();
}

void TextBoxControl::ReleaseKey(const QKeySequence& sequence) {
  if (sequence.isEmpty()) return;
  const int key = sequence[0].toCombined();
  for (QsciCommand* command : standardCommands()->commands()) {
    if (command->key() == key) command->setKey(0);
    if (command->alternateKey() == key) command->setAlternateKey(0);
  }
}

}  // namespace tavelone
