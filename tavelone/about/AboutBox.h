#pragma once
// INFO, TavelOne's about box: the version line, the rights notice, links to
// the product's web page and the makers' mail address, the testers' lines
// and an "Ok" button. A fixed box without minimise, maximise or close box;
// Ok, Enter and Esc close it. The main window disables itself while the box
// is open and enables itself again on Closed.

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace tavelone {

class AboutBox : public QWidget {
  Q_OBJECT

 public:
  // dpi: the logical DPI at which the designed places become pixels.
  explicit AboutBox(double dpi, QWidget* parent = nullptr);

  // Centres the box on the screen and shows it.
  void Open();

  QLabel* A1;      // the version line
  QLabel* A2;      // the rights notice
  QLabel* A3;      // the web page, a link
  QLabel* A4;      // the mail address, a link
  QLabel* A7;      // the testers' heading
  QLabel* A8;
  QLabel* A9;
  QLabel* Label1;  // "html definitions info:"
  QPushButton* OKK;

  // Opens a link's address with the desktop; failures are ignored. Tests
  // put their own here.
  std::function<void(const std::string& address)> OpenAddress;

 signals:
  // The box was closed, however that happened.
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tavelone
