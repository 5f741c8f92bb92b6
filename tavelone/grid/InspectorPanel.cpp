#include "tavelone/grid/InspectorPanel.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "tavelone/shell/GridControl.h"
#include "tavelone/shell/MainLayout.h"
#include "tavelone/shell/QtText.h"

namespace tavelone {
namespace {

template <typename Control>
Control* Place(Control* control, const char* name, MainControl place, double dpi) {
  control->setObjectName(QString::fromLatin1(name));
  const Rect r = DesignRectPixels(place, dpi);
  control->setGeometry(r.left, r.top, r.width, r.height);
  return control;
}

QComboBox* MakeCombo(bool editable, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(editable);
  combo->setInsertPolicy(QComboBox::NoInsert);
  return combo;
}

}  // namespace

InspectorPanel::InspectorPanel(double dpi, QWidget* parent) : QWidget(parent) {
  MSX = Place(new GridControl(this), "MSX", MainControl::MSX, dpi);
  const int columnWidth = TwipsToPixels(GridColumnWidthTwips(DesignRect(MainControl::MSX).width), dpi);
  MSX->setColumnWidth(0, columnWidth);
  MSX->setColumnWidth(1, columnWidth);

  QINFO = Place(new QLabel(this), "QINFO", MainControl::QINFO, dpi);
  QINFO->setFrameStyle(QFrame::Box | QFrame::Plain);
  QINFO->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QINFO->setWordWrap(true);

  ECOLOR = Place(new QWidget(this), "ECOLOR", MainControl::ECOLOR, dpi);
  EVALUE = Place(new QLineEdit(this), "EVALUE", MainControl::EVALUE, dpi);
  EFILE = Place(new QLineEdit(this), "EFILE", MainControl::EFILE, dpi);
  EANY = Place(new QLineEdit(this), "EANY", MainControl::EANY, dpi);
  EDROP = Place(MakeCombo(false, this), "EDROP", MainControl::EDROP, dpi);
  EDROPANY = Place(MakeCombo(true, this), "EDROPANY", MainControl::EDROPANY, dpi);
  EDROPVALUE = Place(MakeCombo(true, this), "EDROPVALUE", MainControl::EDROPVALUE, dpi);
  ENONE = Place(MakeCombo(false, this), "ENONE", MainControl::ENONE, dpi);
  ENONE->setEnabled(false);
  GetItems(false);

  APPXX = Place(new QPushButton(QStringLiteral("Apply"), this), "APPXX", MainControl::APPXX, dpi);
  REMXX = Place(new QPushButton(QStringLiteral("Remove"), this), "REMXX", MainControl::REMXX, dpi);

  OPX = Place(new QListWidget(this), "OPX", MainControl::OPX, dpi);
  QFont listFont(QStringLiteral("Courier New"), 9);
  listFont.setStyleHint(QFont::TypeWriter);
  OPX->setFont(listFont);
}

void InspectorPanel::SetOpenTagListHeight(int height) {
  OPX->resize(OPX->width(), height);
}

void InspectorPanel::ShowGrid(const std::vector<std::string>& cells) {
  MSX->SetRows(static_cast<int>(cells.size() / 2));
  for (std::size_t index = 0; index < cells.size(); ++index) MSX->SetText(static_cast<int>(index), cells[index]);
}

void InspectorPanel::ShowOpenTags(const std::vector<std::string>& entries) {
  OPX->clear();
  for (const std::string& entry : entries) OPX->addItem(Ui(entry));
}

void InspectorPanel::GetItems(bool) {
  QINFO->clear();
  for (QWidget* editor : std::initializer_list<QWidget*>{EANY, EDROP, EDROPANY, EDROPVALUE, EFILE, EVALUE, ECOLOR}) {
    editor->hide();
  }
  ENONE->show();
}

}  // namespace tavelone
