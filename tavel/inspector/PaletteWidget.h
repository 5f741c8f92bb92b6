#pragma once
// eColors, the colour editor's palette: painted once into an image, then
// clicked or dragged on with the left button to pick a colour.

#include <QImage>
#include <QWidget>

namespace tavel {

class PaletteWidget : public QWidget {
  Q_OBJECT

 public:
  explicit PaletteWidget(QWidget* parent = nullptr);

  // Paints the palette for a drawing area of width x height pixels. Width
  // and height stay as they are for picking, whatever the widget's size later.
  void Paint(int width, int height);

  int PaletteWidth() const { return width_; }
  int PaletteHeight() const { return height_; }

 signals:
  // A colour under the pointer, in text order (red in the high byte).
  void ColorPicked(int color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Pick(QMouseEvent* event);

  QImage image_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace tavel
