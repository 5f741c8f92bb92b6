#pragma once
// The tag inspector's controls on the left of the main window: the tag's
// description and related-tags button, the attribute list, the help text,
// one editor per attribute kind (only one is shown at a time), the colour
// editor, Apply and Remove, and the list of open elements. The panel places
// them at their designed places, shows what the scanner found, keeps the
// attribute rows and stores every editor change in the selected row.

#include <QStringList>
#include <QWidget>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "html/Encoding.h"
#include "tavel/inspector/TagScanner.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace tavel {

class HexValueBox;
class PaletteWidget;
struct DefinitionTables;
struct ElementScan;
struct EditorSetup;

class InspectorPanel : public QWidget {
  Q_OBJECT

 public:
  // dpi: the screen's logical DPI, which turns the designed twips into pixels.
  // definitions must outlive the panel; it is read when rows are selected.
  InspectorPanel(double dpi, const DefinitionTables& definitions, QWidget* parent = nullptr);

  // The element list keeps its place and width and takes this height.
  void SetElementListHeight(int height);

  // The document's encoding, in which the rows, the element list, the
  // description and the value editors show the page's bytes and in which
  // an edited value is written. Takes effect at the next ShowTag.
  void SetEncoding(html::Encoding encoding) { encoding_ = encoding; }

  // Shows a scan: label, related tags, attribute rows (row 0 selected) and
  // the editor of row 0, without taking the focus from the source.
  void ShowTag(const TagScan& scan, const std::vector<RelatedTag>& related);

  // Fills the element list and selects its row to look at.
  void ShowElementPath(const ElementScan& path);

  // Shows the editor for the selected row; with takeFocus the editor gets
  // the keyboard focus.
  void SetupAttributeEditor(bool takeFocus);

  // Stores value in the selected row (ArgValues and the row's text).
  void SetArgValue(const std::string& value);

  // Shows that the row has no colour: an empty hex box and a hatched swatch.
  void ShowNoColor();

  // Shows a colour (text order: red in the high byte) in the colour editor.
  // noWrite keeps the row as it is; noText keeps the hex text as typed;
  // noBoxes keeps the value boxes.
  void ShowColor(int color, bool noWrite, bool noText, bool noBoxes);

  const std::vector<AttributeRow>& Rows() const { return rows_; }
  int EditMode() const { return editMode_; }

  QLabel* eLabel;
  std::array<QPushButton*, 4> eButton;  // 0 related tags, 1 clear, 2 apply, 3 remove
  QListWidget* lArgList;
  QScrollArea* eDropInfoBox;  // eDropInfo's place; long help scrolls in it
  QLabel* eDropInfo;
  QPlainTextEdit* eDropOther;
  QWidget* eDropColor;
  std::array<HexValueBox*, 3> eColor;
  QLineEdit* ECOLVAL;
  PaletteWidget* eColors;
  QWidget* PRECOL;
  QLineEdit* eDropTxt;
  QComboBox* eDropMixed;
  QComboBox* eDropOnly;
  QComboBox* eDropDisabled;
  QCheckBox* eDropCheck;
  QListWidget* OPX;
  QMenu* mX;  // related tags, popped up by eButton[0]

 signals:
  // A row of the element list was double-clicked.
  void ElementActivated(int row);
  // A tag was chosen from the related-tags popup.
  void RelatedTagChosen(const std::string& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void HideEditors();
  // Accessible names and descriptions, and the Tab order from top to bottom.
  void NameControls();
  void ShowRow(QListWidgetItem* item, const AttributeRow& row) const;
  void PlaceHelp(const EditorSetup& setup);
  void ShowLabel(const QString& label);
  // Gives the keyboard to the editor shown; false when none is shown.
  bool FocusEditor();
  // Whether a typed character code (8 for Backspace) may go into box.
  bool PassesKey(QObject* box, int code) const;
  // The code-page code of one typed character, -1 when it has none.
  static int CharacterCode(const QString& character);
  void ConnectEditors();
  void BuildRelatedTagsMenu(const std::vector<RelatedTag>& related);
  QString Shown(std::string_view bytes) const;
  std::string Taken(const QString& text) const;

  const DefinitionTables& definitions_;
  double dpi_;
  html::Encoding encoding_ = html::Encoding::Western;
  std::vector<AttributeRow> rows_;
  int editMode_ = 0;
  bool filling_ = false;       // editors are being filled in code
  bool colorUpdating_ = false;
  // The element rows shown: their bytes, their text and the encoding they
  // were shown in; and the row that carries the long list's row size.
  std::vector<std::string> shownElements_;
  QStringList shownRows_;
  html::Encoding shownEncoding_ = html::Encoding::Western;
  int sizedRow_ = -1;
};

}  // namespace tavel
