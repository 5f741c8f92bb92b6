#pragma once
// The panel left of the source: the attribute grid MSX, the help label QINFO,
// the value editors stacked in one place under it (one visible at a time),
// the Apply and Remove buttons and the open-tag list OPX. The colour editor
// ECOLOR edits a colour as six hex digits, as three components with a scroll
// bar and a hex box each, or by a click on a palette swatch. Every control
// stands at its designed place; only OPX grows with the window. Selecting a
// grid row shows the editor for its attribute's kind, filled with the row's
// value; whatever the user types or picks there goes straight back into the
// row's value cell.

#include <QWidget>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "html/Encoding.h"
#include "tavelone/grid/ColorPicker.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QScrollBar;

namespace tavelone {

class GridControl;
struct DefinitionTables;

class InspectorPanel : public QWidget {
  Q_OBJECT

 public:
  // dpi: the logical DPI at which the designed places become pixels.
  // tables: the definitions, read by the editors; they must outlive the panel.
  InspectorPanel(double dpi, const DefinitionTables& tables, QWidget* parent = nullptr);

  // Sets the height of the open-tag list in pixels.
  void SetOpenTagListHeight(int height);

  // Shows a tag in the grid: cells holds 2 * rows texts, cell (r, c) at
  // 2 * r + c. No cells empty the grid.
  void ShowGrid(const std::vector<std::string>& cells);

  // Fills the open-tag list with these entries.
  void ShowOpenTags(const std::vector<std::string>& entries);

  // Sets up the editor area. With select false (after a refresh) the help is
  // emptied, every value editor hidden and the inactive ENONE shown. With
  // select true (another cell was selected) the selected row's editor is
  // shown, filled and focused, with the attribute's help in QINFO; the
  // header row, and an attribute without an Options entry, show none.
  void GetItems(bool select);

  // The document's encoding, in which the grid, the open-tag list, the help
  // and the value editors show the page's bytes and in which an edited
  // value is written.
  void SetEncoding(html::Encoding encoding);

  GridControl* MSX;
  QScrollArea* QINFOBOX;  // the help's box: long help scrolls inside it
  QLabel* QINFO;          // the help, inside QINFOBOX
  QWidget* ECOLOR;
  QLineEdit* ECOLVAL;  // inside ECOLOR: the colour as six hex digits
  QFrame* PRECOL;      // inside ECOLOR: shows the colour
  std::array<QFrame*, 3> SCOL;        // inside ECOLOR: red, green and blue marks
  std::array<QLineEdit*, 3> SCVAL;    // inside ECOLOR: each component in hex
  std::array<QScrollBar*, 3> SCMOD;   // inside ECOLOR: each component, 0 to 255
  std::array<QFrame*, kSwatchCount> ECOL;  // inside ECOLOR: the palette; a click picks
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

 private:
  html::Encoding encoding_ = html::Encoding::Western;
  // Accessible names and descriptions, and the Tab order from top to bottom.
  void NameControls();
  // Writes an editor's text into the value cell of the grid's current row.
  void WriteBack(std::string_view text);
  void FillCombo(QComboBox* combo, const std::vector<std::string>& items);
  // Shows the colour editor's state in its controls and writes the grid
  // value when the state wrote it.
  void ShowPicker();
  // The help box at its designed height, or only as high as the strip that
  // the colour editor leaves of it.
  void FitHelpBox(bool besideColorEditor);

  const DefinitionTables& tables_;
  ColorPickerState picker_;
  int pickerWrites_ = 0;
  bool showingPicker_ = false;  // the controls are being set from picker_
  int helpHeight_ = 0;
  int helpStripHeight_ = 0;
};

}  // namespace tavelone
