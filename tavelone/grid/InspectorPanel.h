#pragma once
// The panel left of the source: the attribute grid MSX, the help label QINFO,
// the value editors stacked in one place under it (one visible at a time),
// the Apply and Remove buttons and the open-tag list OPX. Every control
// stands at its designed place; only OPX grows with the window.

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavelone {

class GridControl;

class InspectorPanel : public QWidget {
  Q_OBJECT

 public:
  // dpi: the logical DPI at which the designed places become pixels.
  InspectorPanel(double dpi, QWidget* parent = nullptr);

  // Sets the height of the open-tag list in pixels.
  void SetOpenTagListHeight(int height);

  // Shows a tag in the grid: cells holds 2 * rows texts, cell (r, c) at
  // 2 * r + c. No cells empty the grid.
  void ShowGrid(const std::vector<std::string>& cells);

  // Fills the open-tag list with these entries.
  void ShowOpenTags(const std::vector<std::string>& entries);

  // Clears the editor area: the help is emptied, every value editor hidden
  // and the inactive placeholder ENONE shown.
  void GetItems(bool select);

  GridControl* MSX;
  QLabel* QINFO;
  QWidget* ECOLOR;
  QLineEdit* EVALUE;
  QLineEdit* EFILE;
  QLineEdit* EANY;
  QComboBox* EDROP;
  QComboBox* EDROPANY;
  QComboBox* EDROPVALUE;
  QComboBox* ENONE;
  QPushButton* APPXX;
  QPushButton* REMXX;
  QListWidget* OPX;
};

}  // namespace tavelone
