#include "tavelone/grid/InspectorPanel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>
#include <limits>

#include "tavelone/grid/AttributeEditors.h"
#include "tavelone/grid/ColorPicker.h"
#include "tavelone/grid/TagRewrite.h"
#include "tavelone/shell/DefinitionsFile.h"
#include "tavelone/shell/GridControl.h"
#include "tavelone/shell/MainLayout.h"
#include "widgets/InputFilter.h"
#include "widgets/QtText.h"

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
  if (editable) combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
  if (editable) {
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The typed text is the value: no item completes it behind the user's back.
    combo->setCompleter(nullptr);
  }
  return combo;
}

// The character code a key press types, as the key filters judge it: 8 for
// Backspace, 13 for Enter, 27 for Escape, 1 to 26 for Ctrl with a letter.
// -1 for keys that type nothing (arrows, Delete, Tab, function keys), which
// always pass.
int TypedCharacter(const QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Backspace) return 8;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return 13;
  if (key == Qt::Key_Escape) return 27;
  if (key >= Qt::Key_Escape) return -1;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
    return key >= Qt::Key_A && key <= Qt::Key_Z ? key - Qt::Key_A + 1 : -1;
  }
  const QString text = event->text();
  return text.isEmpty() ? -1 : text.at(0).unicode();
}

// Discards the key presses that a filter does not accept, before the editor
// sees them, and the characters of committed input-method text (dead keys
// and compose sequences too) by the same rule. Pasting through the context
// menu is not typing and passes.
class KeyFilterObject : public QObject {
 public:
  KeyFilterObject(KeyFilter filter, QObject* parent) : QObject(parent), filter_(filter) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::InputMethod) {
      return widgets::FilterCommittedText(watched, *static_cast<QInputMethodEvent*>(event),
                                           [this](char32_t c) { return KeyAccepted(filter_, c); });
    }
    if (event->type() != QEvent::KeyPress) return false;
    const int typed = TypedCharacter(static_cast<QKeyEvent*>(event));
    return typed >= 0 && !KeyAccepted(filter_, static_cast<char32_t>(typed));
  }

 private:
  KeyFilter filter_;
};

void InstallKeyFilter(QWidget* editor, KeyFilter filter) {
  editor->installEventFilter(new KeyFilterObject(filter, editor));
}

// A plain coloured square; a left click released over it picks it.
class Swatch : public QFrame {
 public:
  Swatch(QWidget* parent, std::function<void()> clicked) : QFrame(parent), clicked_(std::move(clicked)) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) clicked_();
    QFrame::mouseReleaseEvent(event);
  }

 private:
  std::function<void()> clicked_;
};

void Paint(QWidget* box, const Rgb& color) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, QColor(color[0], color[1], color[2]));
  box->setPalette(palette);
}

template <typename Control>
Control* PlaceInPicker(Control* control, const char* name, PickerControl place, int index, double dpi) {
  control->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(index));
  const Rect r = PickerRect(place, index);
  control->setGeometry(platform::TwipsToPixels(r.left, dpi), platform::TwipsToPixels(r.top, dpi), platform::TwipsToPixels(r.width, dpi),
                       platform::TwipsToPixels(r.height, dpi));
  return control;
}

}  // namespace

InspectorPanel::InspectorPanel(double dpi, const DefinitionTables& tables, QWidget* parent)
    : QWidget(parent), tables_(tables) {
  MSX = Place(new GridControl(this), "MSX", MainControl::MSX, dpi);
  const int columnWidth = platform::TwipsToPixels(GridColumnWidthTwips(DesignRect(MainControl::MSX).width), dpi);
  MSX->setColumnWidth(0, columnWidth);
  MSX->setColumnWidth(1, columnWidth);

  // Long help scrolls inside the designed box rather than being cut off;
  // the whole text is its tooltip as well.
  QINFOBOX = Place(new QScrollArea(this), "QINFOBOX", MainControl::QINFO, dpi);
  QINFOBOX->setFrameStyle(QFrame::Box | QFrame::Plain);
  QINFOBOX->setWidgetResizable(true);
  QINFOBOX->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QINFO = new QLabel;
  QINFO->setObjectName(QStringLiteral("QINFO"));
  QINFO->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QINFO->setTextFormat(Qt::PlainText);
  QINFO->setWordWrap(true);
  QINFO->setAutoFillBackground(false);
  QINFOBOX->setWidget(QINFO);
  QINFOBOX->viewport()->setAutoFillBackground(false);
  helpHeight_ = QINFOBOX->height();
  // The colour editor covers all but the top of the box: there the help
  // is a strip too low for a scroll bar, which the wheel scrolls instead.
  helpStripHeight_ = DesignRectPixels(MainControl::ECOLOR, dpi).top - QINFOBOX->y();

  ECOLOR = Place(new QWidget(this), "ECOLOR", MainControl::ECOLOR, dpi);
  // It covers the lower part of QINFO: the help must not show through.
  ECOLOR->setAutoFillBackground(true);
  ECOLVAL = Place(new QLineEdit(ECOLOR), "ECOLVAL", MainControl::ECOLVAL, dpi);
  ECOLVAL->setMaxLength(6);
  PRECOL = Place(new QFrame(ECOLOR), "PRECOL", MainControl::PRECOL, dpi);
  PRECOL->setAutoFillBackground(true);
  for (int i = 0; i < 3; ++i) {
    SCOL[i] = PlaceInPicker(new QFrame(ECOLOR), "SCOL", PickerControl::SCOL, i, dpi);
    SCOL[i]->setAutoFillBackground(true);
    Rgb mark{};
    mark[static_cast<std::size_t>(i)] = 255;
    Paint(SCOL[i], mark);
    SCVAL[i] = PlaceInPicker(new QLineEdit(QStringLiteral("0"), ECOLOR), "SCVAL", PickerControl::SCVAL, i, dpi);
    SCVAL[i]->setMaxLength(2);
    InstallKeyFilter(SCVAL[i], KeyFilter::HexDigits);
    SCMOD[i] = PlaceInPicker(new QScrollBar(Qt::Horizontal, ECOLOR), "SCMOD", PickerControl::SCMOD, i, dpi);
    SCMOD[i]->setRange(0, 255);
    SCMOD[i]->setSingleStep(1);
    SCMOD[i]->setPageStep(16);
  }
  for (int k = 0; k < kSwatchCount; ++k) {
    auto* swatch = new Swatch(ECOLOR, [this, k] {
      picker_.ClickSwatch(k);
      ShowPicker();
    });
    ECOL[static_cast<std::size_t>(k)] = PlaceInPicker(swatch, "ECOL", PickerControl::ECOL, k, dpi);
    Paint(swatch, SwatchColor(k));
    swatch->setAccessibleName(widgets::Ui(SwatchName(k)));
    swatch->setAccessibleDescription(QStringLiteral("#") + widgets::Ui(HexColorDigits(SwatchColor(k))));
  }
  ShowPicker();

  EVALUE = Place(new QLineEdit(this), "EVALUE", MainControl::EVALUE, dpi);
  EFILE = Place(new QLineEdit(this), "EFILE", MainControl::EFILE, dpi);
  EANY = Place(new QLineEdit(this), "EANY", MainControl::EANY, dpi);
  // Values such as data: addresses run far past a line edit's default
  // 32,767 characters; showing a value writes it back, so a cut would lose
  // the rest on Apply.
  for (QLineEdit* box : {EVALUE, EFILE, EANY}) box->setMaxLength(std::numeric_limits<int>::max());
  EDROP = Place(MakeCombo(false, this), "EDROP", MainControl::EDROP, dpi);
  EDROPANY = Place(MakeCombo(true, this), "EDROPANY", MainControl::EDROPANY, dpi);
  EDROPVALUE = Place(MakeCombo(true, this), "EDROPVALUE", MainControl::EDROPVALUE, dpi);
  ENONE = Place(MakeCombo(false, this), "ENONE", MainControl::ENONE, dpi);
  ENONE->setEnabled(false);

  InstallKeyFilter(EVALUE, KeyFilter::Digits);
  // The combo holds the focus and hands its keys to its text box itself.
  InstallKeyFilter(EDROPVALUE, KeyFilter::Digits);
  InstallKeyFilter(EFILE, KeyFilter::FileName);
  InstallKeyFilter(ECOLVAL, KeyFilter::HexDigits);

  const auto writeText = [this](const QString& text) { WriteBack(widgets::FromUi(text, encoding_)); };
  for (QLineEdit* box : {EVALUE, EFILE, EANY}) connect(box, &QLineEdit::textChanged, this, writeText);
  for (QComboBox* combo : {EDROPANY, EDROPVALUE}) {
    connect(combo, &QComboBox::editTextChanged, this, writeText);
    connect(combo, &QComboBox::textActivated, this, writeText);
  }
  connect(EDROP, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) WriteBack(widgets::FromUi(EDROP->itemText(index), encoding_));
  });
  // The colour editor's controls change the picker's state, and show it.
  connect(ECOLVAL, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (showingPicker_) return;
    picker_.SetColorText(widgets::FromUi(text));
    ShowPicker();
  });
  for (int i = 0; i < 3; ++i) {
    connect(SCVAL[i], &QLineEdit::textChanged, this, [this, i](const QString& text) {
      if (showingPicker_) return;
      picker_.SetComponentText(i, widgets::FromUi(text));
      ShowPicker();
    });
    connect(SCMOD[i], &QScrollBar::valueChanged, this, [this, i](int value) {
      if (showingPicker_) return;
      picker_.MoveBar(i, value, SCMOD[i]->isSliderDown());
      ShowPicker();
    });
    connect(SCMOD[i], &QScrollBar::sliderReleased, this, [this, i] {
      picker_.EndDrag(i);
      ShowPicker();
    });
  }

  APPXX = Place(new QPushButton(QStringLiteral("Apply"), this), "APPXX", MainControl::APPXX, dpi);
  REMXX = Place(new QPushButton(QStringLiteral("Remove"), this), "REMXX", MainControl::REMXX, dpi);

  OPX = Place(new QListWidget(this), "OPX", MainControl::OPX, dpi);
  QFont listFont(QStringLiteral("Courier New"), 9);
  listFont.setStyleHint(QFont::TypeWriter);
  OPX->setFont(listFont);

  connect(MSX, &GridControl::SelectedCellChanged, this, [this] { GetItems(true); });
  NameControls();
  GetItems(false);
}

void InspectorPanel::NameControls() {
  MSX->setAccessibleName(tr("Attributes"));
  // The help is read as the description of the grid and of the editor; it
  // scrolls with the wheel, and Tab goes from the grid straight to the editor.
  QINFOBOX->setAccessibleName(tr("Help"));
  QINFOBOX->setFocusPolicy(Qt::NoFocus);
  ECOLOR->setAccessibleName(tr("Colour editor"));
  ECOLVAL->setAccessibleName(tr("Colour"));
  ECOLVAL->setAccessibleDescription(tr("Six hexadecimal digits: red, green and blue"));
  PRECOL->setAccessibleName(tr("Chosen colour"));
  const std::array<QString, 3> components = {tr("Red"), tr("Green"), tr("Blue")};
  for (std::size_t i = 0; i < components.size(); ++i) {
    SCOL[i]->setAccessibleName(components[i]);
    SCVAL[i]->setAccessibleName(components[i]);
    SCVAL[i]->setAccessibleDescription(tr("Hexadecimal, 0 to ff"));
    SCMOD[i]->setAccessibleName(components[i]);
  }
  for (QWidget* editor : std::initializer_list<QWidget*>{EVALUE, EFILE, EANY, EDROP, EDROPANY, EDROPVALUE, ENONE}) {
    editor->setAccessibleName(tr("Value"));
  }
  // A list's own text box and its popup list are read apart from it.
  for (QComboBox* list : {EDROP, EDROPANY, EDROPVALUE, ENONE}) {
    list->view()->setAccessibleName(tr("Values"));
    if (list->lineEdit()) list->lineEdit()->setAccessibleName(tr("Value"));
  }
  OPX->setAccessibleName(tr("Open tags"));
  OPX->setAccessibleDescription(tr("Double-click a tag to select it in the source"));

  // Tab walks the panel from top to bottom, the colour editor row by row
  // (its scroll bars take no focus); in the grid the arrow keys move between
  // the cells, and Tab leaves it.
  MSX->setTabKeyNavigation(false);
  QWidget* previous = MSX;
  for (QWidget* next : std::initializer_list<QWidget*>{SCVAL[0], SCVAL[1], SCVAL[2], ECOLVAL, EVALUE, EFILE, EANY, EDROP, EDROPANY, EDROPVALUE,
                                                       ENONE, APPXX, REMXX, OPX}) {
    setTabOrder(previous, next);
    previous = next;
  }
}

void InspectorPanel::SetOpenTagListHeight(int height) {
  OPX->resize(OPX->width(), height);
}

void InspectorPanel::ShowGrid(const std::vector<std::string>& cells) {
  MSX->SetRows(static_cast<int>(cells.size() / 2));
  for (std::size_t index = 0; index < cells.size(); ++index) MSX->SetText(static_cast<int>(index), cells[index]);
}

void InspectorPanel::SetEncoding(html::Encoding encoding) {
  encoding_ = encoding;
  MSX->SetEncoding(encoding);
}

void InspectorPanel::ShowOpenTags(const std::vector<std::string>& entries) {
  OPX->clear();
  for (const std::string& entry : entries) {
    auto* item = new QListWidgetItem(widgets::Ui(entry, encoding_));
    // A reader speaks the tag alone: the padding and the position are for the eye.
    item->setData(Qt::AccessibleTextRole, widgets::Ui(OpenTagEntryTag(entry), encoding_));
    OPX->addItem(item);
  }
}

void InspectorPanel::GetItems(bool select) {
  QINFO->clear();
  QINFO->setToolTip(QString());
  QINFOBOX->setToolTip(QString());
  MSX->setAccessibleDescription(tr("Select a value to edit it below"));
  for (QWidget* editor : std::initializer_list<QWidget*>{EANY, EDROP, EDROPANY, EDROPVALUE, EFILE, EVALUE, ECOLOR, ENONE}) {
    editor->hide();
    editor->setAccessibleDescription(QString());
  }
  FitHelpBox(false);
  if (!select) {
    ENONE->show();
    return;
  }
  const int row = MSX->CurrentRow();
  if (row <= 0) return;
  const std::string value = MSX->Text(2 * row + 1);
  if (row == MSX->Rows() - 1) {
    EANY->setText(widgets::Ui(value, encoding_));
    EANY->show();
    EANY->setFocus();
    return;
  }
  const std::optional<OptionDefinition> option = FindOption(tables_.SPINFO, MSX->Text(2 * row));
  if (!option) return;
  QString help = widgets::Ui(BuildHelpText(option->description, option->kind, tables_.SPIX), encoding_);
  help.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QINFO->setText(help);
  QINFO->setToolTip(help);
  QINFOBOX->setToolTip(help);
  for (QWidget* described : std::initializer_list<QWidget*>{MSX, EVALUE, EFILE, EANY, EDROP, EDROPANY, EDROPVALUE}) {
    described->setAccessibleDescription(help);
  }
  QINFOBOX->verticalScrollBar()->setValue(0);

  const EditorSetup setup = SetUpEditor(*option, value);
  QWidget* editor = nullptr;
  switch (setup.editor) {
    case EditorKind::Any: editor = EANY; break;
    case EditorKind::File: editor = EFILE; break;
    case EditorKind::Value: editor = EVALUE; break;
    case EditorKind::Color: editor = ECOLOR; break;
    case EditorKind::Drop: editor = EDROP; break;
    case EditorKind::DropAny: editor = EDROPANY; break;
    case EditorKind::DropValue: editor = EDROPVALUE; break;
    case EditorKind::None: ENONE->show(); return;
  }
  editor->show();
  switch (setup.editor) {
    case EditorKind::Any: EANY->setText(widgets::Ui(setup.text, encoding_)); break;
    case EditorKind::File: EFILE->setText(widgets::Ui(setup.text, encoding_)); break;
    case EditorKind::Value: EVALUE->setText(widgets::Ui(setup.text, encoding_)); break;
    case EditorKind::Color: {
      FitHelpBox(true);
      // The picker shows the colour a browser paints; the row keeps its
      // value until the user picks another colour.
      picker_.ShowValue(value, encoding_);
      ShowPicker();
      break;
    }
    case EditorKind::Drop:
      FillCombo(EDROP, setup.items);
      EDROP->setCurrentIndex(setup.selected);
      break;
    case EditorKind::DropAny:
    case EditorKind::DropValue: {
      auto* combo = static_cast<QComboBox*>(editor);
      FillCombo(combo, setup.items);
      combo->setEditText(widgets::Ui(setup.text, encoding_));
      break;
    }
    case EditorKind::None: break;
  }
  (setup.editor == EditorKind::Color ? static_cast<QWidget*>(ECOLVAL) : editor)->setFocus();
}

void InspectorPanel::FitHelpBox(bool besideColorEditor) {
  QINFOBOX->resize(QINFOBOX->width(), besideColorEditor ? helpStripHeight_ : helpHeight_);
  QINFOBOX->setVerticalScrollBarPolicy(besideColorEditor ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void InspectorPanel::WriteBack(std::string_view text) {
  const int row = MSX->CurrentRow();
  if (row > 0) MSX->SetText(2 * row + 1, text);
}

// Fills the list without raising a pick, and leaves no item selected.
void InspectorPanel::FillCombo(QComboBox* combo, const std::vector<std::string>& items) {
  const QSignalBlocker blocker(combo);
  combo->clear();
  for (const std::string& item : items) combo->addItem(widgets::Ui(item));
  combo->setCurrentIndex(-1);
}

void InspectorPanel::ShowPicker() {
  showingPicker_ = true;
  // A box that already shows its text keeps its caret.
  const QString colorText = widgets::Ui(picker_.ColorText());
  if (ECOLVAL->text() != colorText) ECOLVAL->setText(colorText);
  for (int i = 0; i < 3; ++i) {
    const QString text = widgets::Ui(picker_.ComponentText(i));
    if (SCVAL[i]->text() != text) SCVAL[i]->setText(text);
    SCMOD[i]->setValue(picker_.BarValue(i));
  }
  showingPicker_ = false;
  Paint(PRECOL, picker_.Color());
  if (picker_.GridWrites() != pickerWrites_) {
    pickerWrites_ = picker_.GridWrites();
    WriteBack(picker_.GridValue());
  }
}

}  // namespace tavelone
