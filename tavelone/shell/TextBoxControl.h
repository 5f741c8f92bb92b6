#pragma once
// HTX, the document's text box: the 8-bit text area that holds the page's
// exact bytes. It raises SelChange on every caret move, selection change and
// text change, whether the user or the program made it.

#include "widgets/ByteTextArea.h"

#include <string_view>

namespace tavelone {

class TextBoxControl : public widgets::ByteTextArea {
  Q_OBJECT

 public:
  explicit TextBoxControl(QWidget* parent = nullptr);

  // Loading and placing the selection report SelChange too.
  void LoadBytes(std::string_view bytes) override;
  void SetSelection(long start, long length) override;

 signals:
  void SelChange();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Raises SelChange when the caret or the selection moved since last time.
  void CheckSelection();
  // Raises SelChange whether or not anything moved.
  void ReportSelection();

  long anchor_ = 0;
  long caret_ = 0;
};

}  // namespace tavelone
