#pragma once
// MSX, the two-column attribute grid. Cells are addressed by index: cell
// (row r, column c) is 2 * r + c. Row 0 and column 0 are fixed: they are
// drawn in header style and hold names, never values. The grid keeps each
// cell's bytes exactly; the screen shows them through the code page. Setting
// rows or texts from code raises no event; SelectedCellChanged reports only
// the user's choice of another cell.

#include <QTableWidget>

#include <string>
#include <string_view>
#include <vector>

#include "html/Encoding.h"

namespace tavelone {

class GridControl : public QTableWidget {
  Q_OBJECT

 public:
  explicit GridControl(QWidget* parent = nullptr);

  // Sets the number of rows; 0 empties the grid. Every cell is emptied and
  // no cell is selected.
  void SetRows(int rows);
  int Rows() const { return rowCount(); }

  // Empties every cell's text, keeping the rows.
  void Clear();

  // The row of the selected cell, or -1 when none is selected.
  int CurrentRow() const { return currentRow(); }

  // The text of cell index (2 * row + column); "" for an index outside the
  // grid. Writing outside the grid does nothing.
  const std::string& Text(int index) const;
  void SetText(int index, std::string_view text);

  // The document's encoding, in which cells set from now on are shown.
  void SetEncoding(html::Encoding encoding) { encoding_ = encoding; }

  // Every cell's text, cell (r, c) at 2 * r + c.
  const std::vector<std::string>& Cells() const { return cells_; }

 signals:
  void SelectedCellChanged();

 private:
  html::Encoding encoding_ = html::Encoding::Western;
  std::vector<std::string> cells_;
  bool settingRows_ = false;
};

}  // namespace tavelone
