#pragma once
// A small input for one byte value 0..255: two hexadecimal digits, a scroll
// bar at its right edge and a colour swatch. Typing, the scroll bar and the
// keys Up, Down, Page Up/Down, Home and End change the value and raise
// ValueChange; writing Value from outside raises nothing. The colour picker
// uses three of them for red, green and blue.

#include <QWidget>

class QFrame;
class QLineEdit;
class QScrollBar;

namespace tavel {

class HexValueBox : public QWidget {
  Q_OBJECT

 public:
  explicit HexValueBox(QWidget* parent = nullptr);

  int Value() const { return value_; }
  // Stores the value and shows it; raises no ValueChange.
  void SetValue(int value);
  // The swatch shows ColorMultiplier x value + Color (display order: red in
  // the low byte).
  void SetColor(int color);
  void SetColorMultiplier(int multiplier);
  int Color() const { return color_; }
  // Button-face colours for the text (true) or the window's (false).
  void SetGrayed(bool grayed);

  QLineEdit* eText;
  QScrollBar* eScroll;
  QFrame* eShape;

 signals:
  void ValueChange(int newValue);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void RefreshDisplay();
  void PaintSwatch();
  void OnTextChanged(const QString& text);
  bool Step(int delta);

  int value_ = 0;
  int color_ = 0;
  int multiplier_ = 0;
  int scrollWidth_;
  bool updating_ = false;
};

}  // namespace tavel
