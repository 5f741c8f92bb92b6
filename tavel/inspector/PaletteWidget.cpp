#include "tavel/inspector/PaletteWidget.h"

#include "tavel/inspector/ColorPicker.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstring>

namespace tavel {

PaletteWidget::PaletteWidget(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::CrossCursor);
}

void PaletteWidget::Paint(int width, int height) {
  width_ = width;
  height_ = height;
  const std::vector<std::uint32_t> points = PaletteImage(width, height);
  if (points.empty()) {
    image_ = QImage();
  } else {
    image_ = QImage(width + 1, height + 1, QImage::Format_RGB32);
    for (int y = 0; y <= height; ++y) {
      auto* line = reinterpret_cast<std::uint32_t*>(image_.scanLine(y));
      std::memcpy(line, points.data() + static_cast<std::size_t>(y) * (width + 1),
                  static_cast<std::size_t>(width + 1) * sizeof(std::uint32_t));
    }
  }
  update();
}

void PaletteWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!image_.isNull()) painter.drawImage(0, 0, image_);
}

void PaletteWidget::mousePressEvent(QMouseEvent* event) {
  Pick(event);
}

void PaletteWidget::mouseMoveEvent(QMouseEvent* event) {
  Pick(event);
}

void PaletteWidget::Pick(QMouseEvent* event) {
  if (event->buttons() != Qt::LeftButton) return;
  const QPointF at = event->position();
  if (const std::optional<int> color = PalettePick(at.x(), at.y(), width_, height_)) emit ColorPicked(*color);
}

}  // namespace tavel
