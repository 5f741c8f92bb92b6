#include "tavelone/shell/PreviewWindow.h"

#include "tavelone/shell/BrowserControl.h"
#include "tavelone/shell/PreviewLayout.h"

namespace tavelone {

PreviewWindow::PreviewWindow(double dpi, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), dpi_(dpi) {
  setObjectName(QStringLiteral("PREVEW"));
  setWindowTitle(QStringLiteral("Preview"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  PREV = new BrowserControl(this);
  PREV->setObjectName(QStringLiteral("PREV"));
  PREV->setAccessibleName(tr("Page preview"));
  const Rect place = DesignRectPixels(BrowserWindowControl::PREV, dpi_);
  PREV->setGeometry(place.left, place.top, place.width, place.height);
  resize(platform::TwipsToPixels(kPreviewWindowDesign.width, dpi_), platform::TwipsToPixels(kPreviewWindowDesign.height, dpi_));
}

// The browser keeps its margins as the window's outer size changes.
void PreviewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const Size size = PreviewBrowserSize(frameGeometry().width(), frameGeometry().height(),
                                       DesignRectPixels(BrowserWindowControl::PREV, dpi_));
  PREV->resize(size.width, size.height);
}

}  // namespace tavelone
