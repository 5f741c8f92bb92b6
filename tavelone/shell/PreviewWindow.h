#pragma once
// The preview window, titled "Preview - " and the page's file name (the main
// window sets it): a sizable window that stays above every other window and
// shows the page being edited in its browser PREV. It never takes
// the activation from the main window: showing it leaves the keyboard where
// it was. Closing it only hides it; the next preview shows it again.

#include <QWidget>

namespace tavelone {

class BrowserControl;

class PreviewWindow : public QWidget {
  Q_OBJECT

 public:
  // dpi turns the designed twips into pixels.
  explicit PreviewWindow(double dpi, QWidget* parent = nullptr);

  BrowserControl* PREV;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  double dpi_;
};

}  // namespace tavelone
