#include "tavel/inspector/HexValueBox.h"

#include <QFrame>
#include <QLineEdit>
#include <QScrollBar>

namespace tavel {
namespace {

QColor DisplayOrderColor(int color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace

HexValueBox::HexValueBox(QWidget* parent)
    : QWidget(parent),
      eText(new QLineEdit(QStringLiteral("00"), this)),
      eScroll(new QScrollBar(Qt::Horizontal, this)),
      eShape(new QFrame(this)) {
  eScroll->setRange(0, 255);
  eScroll->setSingleStep(1);
  eScroll->setPageStep(16);
  eShape->setFrameShape(QFrame::Box);
  eShape->setAutoFillBackground(true);
  connect(eScroll, &QScrollBar::valueChanged, this, [this](int position) {
    if (updating_ || position == value_) return;
    value_ = position;
    RefreshDisplay();
    emit ValueChange(value_);
  });
  RefreshDisplay();
}

void HexValueBox::SetValue(int value) {
  value_ = value;
  RefreshDisplay();
}

void HexValueBox::SetColor(int color) {
  if (color == color_) return;
  color_ = color;
  RefreshDisplay();
}

void HexValueBox::SetColorMultiplier(int multiplier) {
  if (multiplier == multiplier_) return;
  multiplier_ = multiplier;
  RefreshDisplay();
}

void HexValueBox::RefreshDisplay() {
  updating_ = true;
  eText->setText(QStringLiteral("%1").arg(value_ & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
  eScroll->setValue(value_);
  QPalette palette = eShape->palette();
  palette.setColor(QPalette::Window, DisplayOrderColor(multiplier_ * value_ + color_));
  eShape->setPalette(palette);
  updating_ = false;
}

void HexValueBox::resizeEvent(QResizeEvent*) {
  const int h = height();
  const int textWidth = h * 2;
  const int shapeWidth = h;
  eText->setGeometry(0, 0, textWidth, h);
  eShape->setGeometry(textWidth, 0, shapeWidth, h);
  eScroll->setGeometry(textWidth + shapeWidth, 0, std::max(0, width() - textWidth - shapeWidth), h);
}

}  // namespace tavel
