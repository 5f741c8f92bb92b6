#pragma once
// A small input for one byte value: two hexadecimal digits, a scroll bar and
// a colour swatch. The colour picker uses three of them for red, green and
// blue.

#include <QWidget>

class QLineEdit;
class QScrollBar;
class QFrame;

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

  QLineEdit* eText;
  QScrollBar* eScroll;
  QFrame* eShape;

 signals:
  void ValueChange(int newValue);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void RefreshDisplay();

  int value_ = 0;
  int color_ = 0;
  int multiplier_ = 0;
  bool updating_ = false;
};

}  // namespace tavel
