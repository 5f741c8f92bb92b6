#include "tavel/about/AboutWindow.h"

#include "tavel/about/VersionLine.h"
#include "tavel/resources/StringTable.h"
#include "widgets/QtText.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavel {
namespace {

QString Lines(std::string text) {
  QString shown = widgets::Ui(text);
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

}  // namespace

AboutWindow::AboutWindow(const std::string& definitionInfo, QWidget* parent)
    : QWidget(parent, Qt::Dialog) {
  setObjectName(QStringLiteral("frmInfo"));
  setWindowTitle(widgets::Ui(StripAccessKeys(ResourceText(291))));
  setWindowIcon(QIcon(QStringLiteral(":/tavel/icon110.png")));
  eImage = new QLabel(this);
  eImage->setPixmap(QIcon(QStringLiteral(":/tavel/icon110.png")).pixmap(48, 48));
  eButton = new QPushButton(widgets::Ui(ResourceText(109)), this);

  const std::string texts[8] = {
      VersionLine(kVersionMajor, kVersionMinor, kVersionRevision),
      std::string(ResourceText(102)),
      std::string(ResourceText(103)) + "\r" + std::string(ResourceText(104)),
      std::string(ResourceText(105)),
      std::string(ResourceText(106)) + "\r" + std::string(ResourceText(107)),
      std::string(ResourceText(108)),
      std::string(ResourceText(110)),
      definitionInfo,
  };
  auto* column = new QVBoxLayout;
  for (std::size_t i = 0; i < eLabel.size(); ++i) {
    eLabel[i] = new QLabel(Lines(texts[i]), this);
    eLabel[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(eLabel[i]);
  }
  QFont heading = eLabel[0]->font();
  heading.setBold(true);
  eLabel[0]->setFont(heading);
  eLabel[6]->setFont(heading);
  column->addWidget(eButton, 0, Qt::AlignRight);

  auto* row = new QHBoxLayout(this);
  row->addWidget(eImage, 0, Qt::AlignTop);
  row->addLayout(column);
  connect(eButton, &QPushButton::clicked, this, &QWidget::close);
}

void AboutWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  emit Closed();
}

}  // namespace tavel
