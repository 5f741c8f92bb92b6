#include "tavelone/shell/GridControl.h"

#include <QHeaderView>

#include "widgets/QtText.h"

namespace tavelone {

GridControl::GridControl(QWidget* parent) : QTableWidget(0, 2, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (!settingRows_ && row >= 0) emit SelectedCellChanged();
  });
}

void GridControl::SetRows(int rows) {
  settingRows_ = true;
  setCurrentCell(-1, -1);
  clearContents();
  setRowCount(rows);
  cells_.assign(static_cast<std::size_t>(2 * rows), std::string());
  const QBrush header = palette().button();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 2; ++c) {
      auto* item = new QTableWidgetItem();
      const bool fixed = r == 0 || c == 0;
      item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (fixed) item->setBackground(header);
      setItem(r, c, item);
    }
  }
  settingRows_ = false;
}

void GridControl::Clear() {
  for (int index = 0; index < static_cast<int>(cells_.size()); ++index) SetText(index, "");
}

const std::string& GridControl::Text(int index) const {
  static const std::string kNone;
  if (index < 0 || index >= static_cast<int>(cells_.size())) return kNone;
  return cells_[static_cast<std::size_t>(index)];
}

void GridControl::SetText(int index, std::string_view text) {
  if (index < 0 || index >= static_cast<int>(cells_.size())) return;
  cells_[static_cast<std::size_t>(index)] = std::string(text);
  item(index / 2, index % 2)->setText(widgets::Ui(text, encoding_));
  // A reader on a value cell hears the attribute's name with it, "width, 5"
  // for the row "width=" holding 5.
  const int row = index / 2;
  if (row > 0) {
    QString name = widgets::Ui(Text(2 * row), encoding_);
    if (name.endsWith(QLatin1Char('='))) name.chop(1);
    item(row, 1)->setData(Qt::AccessibleTextRole, name + QStringLiteral(", ") + widgets::Ui(Text(2 * row + 1), encoding_));
  }
}

}  // namespace tavelone
