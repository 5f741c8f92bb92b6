#pragma once
// frmInfo, the About box: the version line, the makers' notices and the
// version lines of the loaded definition file, with one Close button. The
// main window stays disabled while it is open, however it is closed.

#include <QWidget>
#include <array>
#include <string>

class QLabel;
class QPushButton;

namespace tavel {

class AboutWindow : public QWidget {
  Q_OBJECT

 public:
  // definitionInfo: the definition file's version lines, joined by CR.
  AboutWindow(const std::string& definitionInfo, QWidget* parent = nullptr);

  QLabel* eImage;
  QPushButton* eButton;
  std::array<QLabel*, 8> eLabel;

 signals:
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace tavel
