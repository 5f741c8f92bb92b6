#include "tavelone/shell/TemplateChooser.h"

#include <QListWidget>
#include <QPushButton>

#include "platform/FileIO.h"
#include "tavelone/shell/BrowserControl.h"
#include "tavelone/shell/DocumentFiles.h"
#include "tavelone/shell/PreviewLayout.h"
#include "tavelone/shell/ProgramFiles.h"
#include "widgets/QtText.h"

namespace tavelone {
namespace {

void Place(QWidget* control, BrowserWindowControl which, double dpi) {
  const Rect r = DesignRectPixels(which, dpi);
  control->setGeometry(r.left, r.top, r.width, r.height);
}

}  // namespace

TemplateChooser::TemplateChooser(const std::string& folder, double dpi, QWidget* parent)
    : QDialog(parent), folder_(folder), names_(TemplateNames(platform::ListFiles(folder))) {
  setObjectName(QStringLiteral("PREOPEN"));
  setWindowTitle(QStringLiteral("New page from template"));
  setFixedSize(platform::TwipsToPixels(kTemplateChooserDesign.width, dpi), platform::TwipsToPixels(kTemplateChooserDesign.height, dpi));

  SELFIL = new QListWidget(this);
  SELFIL->setObjectName(QStringLiteral("SELFIL"));
  SELFIL->setSelectionMode(QAbstractItemView::SingleSelection);
  SELFIL->setAccessibleName(tr("Templates"));
  for (const std::string& name : names_) SELFIL->addItem(widgets::PathUi(name));
  Place(SELFIL, BrowserWindowControl::SELFIL, dpi);

  PREVEW = new BrowserControl(this);
  PREVEW->setObjectName(QStringLiteral("PREVEW"));
  PREVEW->setAccessibleName(tr("Template preview"));
  Place(PREVEW, BrowserWindowControl::PREVEW, dpi);
  PREVEW->hide();

  OKK = new QPushButton(QStringLiteral("Ok"), this);
  OKK->setObjectName(QStringLiteral("OKK"));
  OKK->setDefault(true);
  Place(OKK, BrowserWindowControl::OKK, dpi);
  CCC = new QPushButton(QStringLiteral("Cancel"), this);
  CCC->setObjectName(QStringLiteral("CCC"));
  CCC->setAutoDefault(false);
  Place(CCC, BrowserWindowControl::CCC, dpi);

  // Moving through the list with the keys previews as a click does.
  connect(SELFIL, &QListWidget::itemSelectionChanged, this, &TemplateChooser::PreviewSelected);
  connect(OKK, &QPushButton::clicked, this, &TemplateChooser::Choose);
  connect(CCC, &QPushButton::clicked, this, &QDialog::reject);
}

std::string TemplateChooser::SelectedPath() const {
  const QList<QListWidgetItem*> selected = SELFIL->selectedItems();
  if (selected.isEmpty()) return std::string();
  return ProgramFilePath(folder_, names_[static_cast<std::size_t>(SELFIL->row(selected.front()))]);
}

void TemplateChooser::PreviewSelected() {
  const std::string path = SelectedPath();
  if (path.empty()) {
    PREVEW->hide();
    return;
  }
  std::string bytes;
  if (platform::ReadWholeFile(path, &bytes)) PREVEW->SetEncoding(html::DetectEncoding(bytes).encoding);
  PREVEW->Navigate(path);
  PREVEW->show();
}

void TemplateChooser::Choose() {
  const std::string path = SelectedPath();
  if (path.empty()) return;
  emit TemplateChosen(path);
  accept();
}

}  // namespace tavelone
