#include "tavelone/shell/TextBoxControl.h"

namespace tavelone {

TextBoxControl::TextBoxControl(QWidget* parent) : widgets::ByteTextArea(parent) {
  // Text changes are reported at once. Caret moves are looked for after each
  // key and mouse event, and, for whatever else moves them (the context
  // menu, undo), when the editor next updates its view.
  connect(this, &QsciScintilla::textChanged, this, &TextBoxControl::SelChange);
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
    if (updated & SC_UPDATE_SELECTION) CheckSelection();
  });
}

void TextBoxControl::LoadBytes(std::string_view bytes) {
  widgets::ByteTextArea::LoadBytes(bytes);
  ReportSelection();
}

void TextBoxControl::SetSelection(long start, long length) {
  widgets::ByteTextArea::SetSelection(start, length);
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
  ByteTextArea::keyPressEvent(event);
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

}  // namespace tavelone
