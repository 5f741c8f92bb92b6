#pragma once
// The tag inspector's controls on the left of the main window: the tag's
// description and related-tags button, the attribute list, the help text,
// one editor per attribute kind (only one is shown at a time), the colour
// editor, Apply and Remove, and the list of open elements. The panel places
// them at their designed places; what they show is filled in by the main
// window from the inspector's logic units.

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tavel {

class HexValueBox;

class InspectorPanel : public QWidget {
  Q_OBJECT

 public:
  // dpi: the screen's logical DPI, which turns the designed twips into pixels.
  explicit InspectorPanel(double dpi, QWidget* parent = nullptr);

  // The element list keeps its place and width and takes this height.
  void SetElementListHeight(int height);

  // Hides every attribute editor (the help label stays).
  void HideEditors();

  QLabel* eLabel;
  std::array<QPushButton*, 4> eButton;  // 0 related tags, 1 clear, 2 apply, 3 remove
  QListWidget* lArgList;
  QLabel* eDropInfo;
  QPlainTextEdit* eDropOther;
  QWidget* eDropColor;
  std::array<HexValueBox*, 3> eColor;
  QLineEdit* ECOLVAL;
  QWidget* eColors;
  QWidget* PRECOL;
  QLineEdit* eDropTxt;
  QComboBox* eDropMixed;
  QComboBox* eDropOnly;
  QComboBox* eDropDisabled;
  QCheckBox* eDropCheck;
  QListWidget* OPX;
};

}  // namespace tavel
