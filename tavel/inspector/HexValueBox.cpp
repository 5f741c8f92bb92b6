#include "tavel/inspector/HexValueBox.h"

#include "tavel/inspector/ColorPicker.h"
#include "widgets/InputFilter.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace tavel {
namespace {

// The parts' designed widths; the text keeps its width and the scroll bar
// keeps its width at the right edge when the box is resized.
constexpr int kTextWidth = 30;
constexpr int kShapeWidth = 20;
constexpr int kScrollWidth = 167;  // the three parts fill the designed 217 pixels

QColor DisplayOrderColor(int color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace

HexValueBox::HexValueBox(QWidget* parent)
    : QWidget(parent),
      eText(new QLineEdit(QStringLiteral("00"), this)),
      eScroll(new QScrollBar(Qt::Horizontal, this)),
      eShape(new QFrame(this)),
      scrollWidth_(kScrollWidth) {
  eText->setGeometry(0, 0, kTextWidth, 17);
  eShape->setGeometry(kTextWidth, 0, kShapeWidth, 17);
  eScroll->setGeometry(kTextWidth + kShapeWidth, 0, scrollWidth_, 17);
  eScroll->setRange(0, 255);
  eScroll->setSingleStep(1);
  eScroll->setPageStep(16);
  eShape->setFrameShape(QFrame::Box);
  eShape->setAutoFillBackground(true);
  eText->installEventFilter(this);
  connect(eText, &QLineEdit::textChanged, this, &HexValueBox::OnTextChanged);
  connect(eScroll, &QScrollBar::valueChanged, this, [this](int position) {
    if (updating_ || position == value_) return;
    updating_ = true;
    value_ = position;
    RefreshDisplay();
    emit ValueChange(value_);
    updating_ = false;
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

void HexValueBox::SetGrayed(bool grayed) {
  QPalette palette = eText->palette();
  const QPalette system = QPalette();
  palette.setColor(QPalette::Base, system.color(grayed ? QPalette::Button : QPalette::Base));
  palette.setColor(QPalette::Text, system.color(grayed ? QPalette::ButtonText : QPalette::Text));
  eText->setPalette(palette);
}

void HexValueBox::RefreshDisplay() {
  const bool wasUpdating = updating_;
  updating_ = true;
  eText->setText(QStringLiteral("%1").arg(value_ & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
  eScroll->setValue(value_);
  PaintSwatch();
  updating_ = wasUpdating;
}

void HexValueBox::PaintSwatch() {
  QPalette palette = eShape->palette();
  palette.setColor(QPalette::Window, DisplayOrderColor(multiplier_ * value_ + color_));
  eShape->setPalette(palette);
}

void HexValueBox::OnTextChanged(const QString& text) {
  if (updating_) return;
  const QByteArray typed = text.toLatin1();
  const int n = HexBoxNumber(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
  const int old = value_;
  if (n > 255) {
    // Too large: the value stops at 255 and the text says so at once.
    value_ = 255;
    RefreshDisplay();
  } else if (n != old) {
    // The text stays as typed; the scroll bar and swatch follow.
    value_ = n;
    updating_ = true;
    eScroll->setValue(value_);
    updating_ = false;
    PaintSwatch();
  }
  if (value_ != old) emit ValueChange(value_);
}

bool HexValueBox::Step(int delta) {
  const int next = std::clamp(value_ + delta, 0, 255);
  if (next == value_) return false;  // at the limit the key passes on
  value_ = next;
  RefreshDisplay();
  emit ValueChange(value_);
  return true;
}

namespace {

bool IsHexDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}

}  // namespace

bool HexValueBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == eText && event->type() == QEvent::InputMethod) {
    return widgets::FilterCommittedText(watched, *static_cast<QInputMethodEvent*>(event), IsHexDigit);
  }
  if (watched != eText || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_Home:
      return Step(16);
    case Qt::Key_PageDown:
    case Qt::Key_End:
      return Step(-16);
    case Qt::Key_Up:
      return Step(1);
    case Qt::Key_Down:
      return Step(-1);
    case Qt::Key_Backspace:
      return true;  // deleting works with Delete or by typing over a selection
    default:
      break;
  }
  const QString text = key->text();
  // Keys that type no character (Delete, Tab, Enter) pass; some carry a
  // control character as their text.
  if (text.isEmpty() || text.at(0) < u' ' || text.at(0) == u'\x7f') return false;
  return !IsHexDigit(text.at(0).unicode());
}

void HexValueBox::resizeEvent(QResizeEvent*) {
  const int h = std::max(0, height());
  if (h >= 7 && h <= 23) {
    QFont font = eText->font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(0.65 * h))));
    eText->setFont(font);
  }
  eText->resize(eText->width(), h);
  eShape->resize(eShape->width(), h);
  eScroll->setGeometry(std::max(0, width() - scrollWidth_), 0, scrollWidth_, h);
}

}  // namespace tavel
