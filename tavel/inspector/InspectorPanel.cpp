#include "tavel/inspector/InspectorPanel.h"

#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/AttributeEditors.h"
#include "tavel/inspector/ColorPicker.h"
#include "widgets/InputFilter.h"
#include "tavel/inspector/ElementPath.h"
#include "tavel/inspector/HexValueBox.h"
#include "tavel/inspector/PaletteWidget.h"
#include "tavel/resources/StringTable.h"
#include "tavel/shell/MainLayout.h"
#include "widgets/QtText.h"

#include <limits>

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <cctype>

namespace tavel {
namespace {

// Up to this many element rows are each measured for the list's layout.
constexpr qsizetype kMeasuredElementRows = 2000;

// The multi-line box of a declared attribute whose kind wants free text
// stands below the help, which keeps the upper part of its place (twips).
constexpr Rect kKindTextBox{120, 3240, 3255, 1215};

Rect ToPixels(const Rect& twips, double dpi) {
  return {platform::TwipsToPixels(twips.left, dpi), platform::TwipsToPixels(twips.top, dpi),
          platform::TwipsToPixels(twips.width, dpi), platform::TwipsToPixels(twips.height, dpi)};
}

void SetGeometry(QWidget* widget, const Rect& r) {
  widget->setGeometry(r.left, r.top, r.width, r.height);
}

// QLineEdit keeps 2 pixels on each side of its text and 1 for the cursor.
constexpr int kLineEditInnerMargins = 5;

int SixHexDigitsWidth(const QFont& font) {
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const QChar digit : QStringLiteral("0123456789ABCDEF")) widest = std::max(widest, metrics.horizontalAdvance(digit));
  return 6 * widest;
}

// Shrinks the box's face until six of its widest hex digits fit, so that a
// colour such as 0067FD is never shown scrolled.
void FitSixHexDigits(QLineEdit* box) {
  box->setTextMargins(0, 0, 0, 0);
  const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
  const int room = box->width() - 2 * frame - kLineEditInnerMargins;
  QFont font = box->font();
  while (font.pointSizeF() > 4 && SixHexDigitsWidth(font) > room) font.setPointSizeF(font.pointSizeF() - 0.5);
  box->setFont(font);
}

void Place(QWidget* widget, MainControl control, double dpi) {
  const Rect r = DesignRectPixels(control, dpi);
  widget->setGeometry(r.left, r.top, r.width, r.height);
}

template <typename Widget, typename... Args>
Widget* Make(QWidget* parent, const char* name, MainControl control, double dpi, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)..., parent);
  widget->setObjectName(QString::fromLatin1(name));
  Place(widget, control, dpi);
  return widget;
}

}  // namespace

// A row shows "name: value"; a screen reader speaks it as "name, value".
void InspectorPanel::ShowRow(QListWidgetItem* item, const AttributeRow& row) const {
  item->setText(Shown(AttributeRowText(row.name, row.value)));
  std::string_view name = row.name;
  if (name.ends_with('=')) name.remove_suffix(1);
  item->setData(Qt::AccessibleTextRole, Shown(name) + QStringLiteral(", ") + Shown(row.value));
}

// A menu item "name<TAB>label" shows the label right-aligned in the column
// of shortcuts. The menu widens itself by that column once, but some styles
// add it to every item as well, which doubled the width of the related-tags
// popup. The items are measured here without it.
class RelatedTagsMenuStyle : public QProxyStyle {
 public:
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || item == nullptr) return QProxyStyle::sizeFromContents(type, option, size, widget);
    QStyleOptionMenuItem unreserved(*item);
    unreserved.reservedShortcutWidth = 0;
    return QProxyStyle::sizeFromContents(type, &unreserved, size, widget);
  }
};

InspectorPanel::InspectorPanel(double dpi, const DefinitionTables& definitions, QWidget* parent)
    : QWidget(parent), definitions_(definitions), dpi_(dpi) {
  // Stacked first to last, so the editors that share a place overlap in the
  // designed order and the colour panel lies over the help text.
  eLabel = Make<QLabel>(this, "eLabel", MainControl::eLabel, dpi);
  eLabel->setAutoFillBackground(true);
  QPalette caption = eLabel->palette();
  caption.setColor(QPalette::Window, caption.color(QPalette::Active, QPalette::Highlight));
  caption.setColor(QPalette::WindowText, caption.color(QPalette::Active, QPalette::HighlightedText));
  eLabel->setPalette(caption);

  eButton[0] = Make<QPushButton>(this, "eButton0", MainControl::eButton0, dpi, QStringLiteral("..."));
  lArgList = Make<QListWidget>(this, "lArgList", MainControl::lArgList, dpi);

  // Long help scrolls inside its place; the whole text is also its tooltip.
  eDropInfoBox = Make<QScrollArea>(this, "eDropInfoBox", MainControl::eDropInfo, dpi);
  eDropInfoBox->setFrameShape(QFrame::NoFrame);
  eDropInfoBox->setWidgetResizable(true);
  eDropInfoBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  eDropInfo = new QLabel;
  eDropInfo->setObjectName(QStringLiteral("eDropInfo"));
  eDropInfoBox->setWidget(eDropInfo);
  eDropInfo->setWordWrap(true);
  eDropInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Help, kind help and closing note together often run to eight lines; a
  // slightly smaller face lets them fit the designed place.
  QFont helpFont = eDropInfo->font();
  helpFont.setPointSizeF(helpFont.pointSizeF() * 0.85);
  eDropInfo->setFont(helpFont);
  eDropOther = Make<QPlainTextEdit>(this, "eDropOther", MainControl::eDropOther, dpi);
  eDropOther->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  eDropOther->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  eDropColor = Make<QFrame>(this, "eDropColor", MainControl::eDropColor, dpi);
  eDropColor->setAutoFillBackground(true);  // it covers the lower part of the help
  const std::array colorPlaces = {MainControl::eColor0, MainControl::eColor1, MainControl::eColor2};
  for (int i = 0; i < 3; ++i) {
    eColor[i] = Make<HexValueBox>(eDropColor, "eColor", colorPlaces[i], dpi);
  }
  ECOLVAL = Make<QLineEdit>(eDropColor, "ECOLVAL", MainControl::ECOLVAL, dpi, QStringLiteral("FFFFFF"));
  FitSixHexDigits(ECOLVAL);
  auto* palette = Make<PaletteWidget>(eDropColor, "eColors", MainControl::eColors, dpi);
  palette->Paint(palette->width(), palette->height());
  eColors = palette;
  PRECOL = Make<QFrame>(eDropColor, "PRECOL", MainControl::PRECOL, dpi);
  PRECOL->setAutoFillBackground(true);
  eButton[1] = Make<QPushButton>(eDropColor, "eButton1", MainControl::eButton1, dpi);

  eDropTxt = Make<QLineEdit>(this, "eDropTxt", MainControl::eDropTxt, dpi);
  eDropMixed = Make<QComboBox>(this, "eDropMixed", MainControl::eDropMixed, dpi);
  eDropMixed->setEditable(true);
  // Values such as data: addresses run far past a line edit's default
  // 32,767 characters; cutting them would lose the rest on the next edit.
  eDropMixed->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
  eDropTxt->setMaxLength(std::numeric_limits<int>::max());
  eDropOnly = Make<QComboBox>(this, "eDropOnly", MainControl::eDropOnly, dpi);
  eDropDisabled = Make<QComboBox>(this, "eDropDisabled", MainControl::eDropDisabled, dpi);
  eDropDisabled->setEnabled(false);
  eDropCheck = Make<QCheckBox>(this, "eDropCheck", MainControl::eDropCheck, dpi);

  eButton[2] = Make<QPushButton>(this, "eButton2", MainControl::eButton2, dpi);
  eButton[3] = Make<QPushButton>(this, "eButton3", MainControl::eButton3, dpi);
  OPX = Make<QListWidget>(this, "OPX", MainControl::OPX, dpi);

  mX = new QMenu(this);
  mX->setObjectName(QStringLiteral("mX"));
  auto* menuStyle = new RelatedTagsMenuStyle;
  menuStyle->setParent(mX);
  mX->setStyle(menuStyle);

  // Until the first refresh there is no tag: no related tags, no editor.
  eButton[0]->setEnabled(false);
  HideEditors();
  eDropDisabled->show();
  NameControls();
  ConnectEditors();
}

void InspectorPanel::NameControls() {
  eButton[0]->setAccessibleName(tr("Related tags"));
  eButton[0]->setAccessibleDescription(tr("Inserts a tag of the same group as this one"));
  lArgList->setAccessibleName(tr("Attributes"));
  // The help is read as the description of the list and of the editor; it
  // scrolls with the wheel, and Tab goes from the list straight to the editor.
  eDropInfoBox->setAccessibleName(tr("Help"));
  eDropInfoBox->setFocusPolicy(Qt::NoFocus);
  for (QWidget* editor : std::initializer_list<QWidget*>{eDropOther, eDropTxt, eDropMixed, eDropOnly,
                                                          eDropDisabled, eDropCheck}) {
    editor->setAccessibleName(tr("Value"));
  }
  // A list's own text box and its popup list are read apart from it.
  for (QComboBox* list : {eDropMixed, eDropOnly, eDropDisabled}) {
    list->view()->setAccessibleName(tr("Values"));
    if (list->lineEdit()) list->lineEdit()->setAccessibleName(tr("Value"));
  }
  eDropColor->setAccessibleName(tr("Colour editor"));
  const std::array<QString, 3> components = {tr("Red"), tr("Green"), tr("Blue")};
  for (std::size_t i = 0; i < eColor.size(); ++i) {
    eColor[i]->setAccessibleName(components[i]);
    eColor[i]->eText->setAccessibleName(components[i]);
    eColor[i]->eText->setAccessibleDescription(tr("Two hexadecimal digits, 00 to FF"));
    eColor[i]->eScroll->setAccessibleName(components[i]);
  }
  ECOLVAL->setAccessibleName(tr("Colour"));
  ECOLVAL->setAccessibleDescription(tr("Six hexadecimal digits: red, green and blue"));
  eColors->setAccessibleName(tr("Palette"));
  eColors->setAccessibleDescription(tr("Click or drag to pick a colour"));
  PRECOL->setAccessibleName(tr("Chosen colour"));
  eButton[1]->setAccessibleDescription(tr("Leaves the attribute without a colour"));
  OPX->setAccessibleName(tr("Open elements"));
  OPX->setAccessibleDescription(tr("Double-click an element to select it in the source"));

  // Tab walks the panel from top to bottom, the colour editor row by row
  // (its scroll bars take no focus; the keys Up and Down step a box).
  const std::initializer_list<QWidget*> order = {
      eButton[0], lArgList, eDropOther, eColor[0]->eText, eColor[1]->eText, eColor[2]->eText, ECOLVAL, eButton[1],
      eDropTxt, eDropMixed, eDropOnly, eDropDisabled, eDropCheck, eButton[2], eButton[3], OPX};
  QWidget* previous = nullptr;
  for (QWidget* next : order) {
    if (previous) setTabOrder(previous, next);
    previous = next;
  }
}

void InspectorPanel::HideEditors() {
  for (QWidget* editor : std::initializer_list<QWidget*>{
           eDropOnly, eDropMixed, eDropTxt, eDropColor, eDropOther, eDropCheck, eDropDisabled}) {
    editor->hide();
  }
}

void InspectorPanel::ConnectEditors() {
  connect(eButton[0], &QPushButton::clicked, this, [this] { mX->popup(QCursor::pos()); });
  connect(mX, &QMenu::triggered, this,
          [this](QAction* item) { emit RelatedTagChosen(widgets::FromUi(item->data().toString())); });
  connect(eButton[1], &QPushButton::clicked, this, [this] {
    SetArgValue("");
    ShowNoColor();
  });
  // A click sets the editor up even on the row already selected; the arrow
  // keys move the selection without a click. The keyboard stays in the list
  // so that the arrows walk the rows; Enter moves into the editor, and so does Tab,
  // which walks the panel in its order.
  connect(lArgList, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) SetupAttributeEditor(false);
  });
  connect(lArgList, &QListWidget::itemClicked, this, [this] { SetupAttributeEditor(false); });
  lArgList->installEventFilter(this);
  connect(eDropOnly, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) SetArgValue(Taken(eDropOnly->currentText()));
  });
  connect(eDropMixed, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (!filling_) SetArgValue(Taken(text));
  });
  connect(eDropTxt, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!filling_) SetArgValue(Taken(text));
  });
  connect(eDropOther, &QPlainTextEdit::textChanged, this, [this] {
    if (filling_) return;
    // A line break in the box is CR LF, as in the source.
    QString text = eDropOther->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    SetArgValue(OtherBoxValue(Taken(text)));
  });
  connect(eDropCheck, &QCheckBox::clicked, this, [this](bool ticked) {
    SetArgValue(ticked ? Taken(eDropCheck->text()) : std::string());
  });
  connect(ECOLVAL, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (colorUpdating_ || filling_) return;
    ShowColor(TypedHexColor(Taken(text)), false, true, false);
  });
  for (HexValueBox* box : eColor) {
    connect(box, &HexValueBox::ValueChange, this, [this] {
      if (colorUpdating_) return;
      ShowColor(65536 * eColor[0]->Value() + 256 * eColor[1]->Value() + eColor[2]->Value(), false,
                false, true);
    });
  }
  connect(eColors, &PaletteWidget::ColorPicked, this,
          [this](int color) { ShowColor(color, false, false, false); });
  connect(OPX, &QListWidget::itemDoubleClicked, this, [this] {
    if (OPX->currentRow() >= 0) emit ElementActivated(OPX->currentRow());
  });
  // The editable list takes key presses itself and hands them to its line
  // edit directly, past that edit's filters, so both are watched.
  for (QObject* typed :
       std::initializer_list<QObject*>{eDropTxt, eDropMixed, eDropMixed->lineEdit(), ECOLVAL}) {
    typed->installEventFilter(this);
  }
}

bool InspectorPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lArgList) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return FocusEditor();
      default:
        return false;
    }
  }
  if (event->type() == QEvent::InputMethod) {
    return widgets::FilterCommittedText(watched, *static_cast<QInputMethodEvent*>(event), [&](char32_t c) {
      return PassesKey(watched, CharacterCode(QString::fromUcs4(&c, 1)));
    });
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Keys that type no character (arrows, Home, Delete, Tab, Enter) are not
  // filtered; some of them carry a control character as their text.
  if (key->key() == Qt::Key_Backspace) return !PassesKey(watched, 8);
  if (key->text().isEmpty() || key->text().at(0) < u' ' || key->text().at(0) == u'\x7f') return false;
  return !PassesKey(watched, CharacterCode(key->text().left(1)));
}

int InspectorPanel::CharacterCode(const QString& character) {
  const std::string typed = widgets::FromUi(character);
  return typed.empty() ? -1 : static_cast<unsigned char>(typed[0]);
}

bool InspectorPanel::PassesKey(QObject* box, int code) const {
  if (box == ECOLVAL) return code == 8 || (code >= 0 && std::isxdigit(code));
  if (box == eDropTxt) return PassesTextBoxKey(code, editMode_);
  return PassesMixedBoxKey(code, editMode_);
}

bool InspectorPanel::FocusEditor() {
  if (eDropColor->isVisible()) {
    ECOLVAL->setFocus(Qt::TabFocusReason);
    return true;
  }
  for (QWidget* editor : {static_cast<QWidget*>(eDropOnly), static_cast<QWidget*>(eDropMixed),
                          static_cast<QWidget*>(eDropTxt), static_cast<QWidget*>(eDropOther),
                          static_cast<QWidget*>(eDropCheck)}) {
    if (editor->isVisible()) {
      editor->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return false;
}

QString InspectorPanel::Shown(std::string_view bytes) const { return widgets::Ui(bytes, encoding_); }

std::string InspectorPanel::Taken(const QString& text) const { return widgets::FromUi(text, encoding_); }

void InspectorPanel::ShowTag(const TagScan& scan, const std::vector<RelatedTag>& related) {
  filling_ = true;
  lArgList->clear();
  rows_.clear();
  eButton[0]->setEnabled(false);
  ShowLabel(QString());
  if (scan.definitionIndex) {
    ShowLabel(Shown(scan.label));
    BuildRelatedTagsMenu(related);
    rows_ = scan.rows;
    for (const AttributeRow& row : rows_) {
      auto* item = new QListWidgetItem;
      ShowRow(item, row);
      lArgList->addItem(item);
    }
    if (!rows_.empty()) lArgList->setCurrentRow(0);
  }
  filling_ = false;
  SetupAttributeEditor(false);
}

void InspectorPanel::BuildRelatedTagsMenu(const std::vector<RelatedTag>& related) {
  mX->clear();
  for (const RelatedTag& tag : related) {
    QAction* item = mX->addAction(widgets::Ui(tag.name + "\t" + tag.label));
    item->setData(widgets::Ui(tag.name));
  }
  eButton[0]->setEnabled(!related.empty());
}

void InspectorPanel::ShowElementPath(const ElementScan& path) {
  // Between pauses in typing a long path mostly stays as it was: the rows
  // up to the first that changed are kept, and only the rest is filled.
  std::size_t same = 0;
  if (shownEncoding_ == encoding_) {
    const std::size_t both = std::min(shownElements_.size(), path.entries.size());
    while (same < both && shownElements_[same] == path.entries[same].text) ++same;
  }
  shownEncoding_ = encoding_;
  shownElements_.resize(same);
  shownRows_.resize(static_cast<qsizetype>(same));
  QStringList added;
  added.reserve(static_cast<qsizetype>(path.entries.size() - same));
  for (std::size_t i = same; i < path.entries.size(); ++i) {
    shownElements_.push_back(path.entries[i].text);
    added.append(Shown(path.entries[i].text));
  }
  shownRows_.append(added);

  OPX->setUpdatesEnabled(false);
  // A kept row may carry the width given to the last row of a long list.
  if (sizedRow_ >= 0 && sizedRow_ < static_cast<int>(same)) OPX->item(sizedRow_)->setData(Qt::SizeHintRole, QVariant());
  sizedRow_ = -1;
  OPX->model()->removeRows(static_cast<int>(same), OPX->count() - static_cast<int>(same));
  OPX->addItems(added);
  // A long unclosed page can give tens of thousands of rows. Measuring each
  // row froze the window for a moment at every pause in typing, so a
  // long list takes one row size for all, as high as a row and as wide as
  // the longest text.
  const bool many = shownRows_.size() > kMeasuredElementRows;
  OPX->setUniformItemSizes(many);
  if (many) {
    qsizetype longest = 0;
    for (qsizetype row = 1; row < shownRows_.size(); ++row) {
      if (shownRows_[row].size() > shownRows_[longest].size()) longest = row;
    }
    // The list sizes every row as its last one, so that row is given the
    // width of the longest text.
    sizedRow_ = OPX->count() - 1;
    QListWidgetItem* last = OPX->item(sizedRow_);
    const int height = OPX->sizeHintForRow(sizedRow_);
    last->setSizeHint(QSize(OPX->fontMetrics().horizontalAdvance(shownRows_[longest]) + 8, height));
  }
  if (path.selectedRow >= 0) {
    OPX->setCurrentRow(path.selectedRow);
    // Refilled, the list brought its selected row into view; kept, it
    // must be told.
    OPX->scrollToItem(OPX->item(path.selectedRow));
  }
  OPX->setUpdatesEnabled(true);
}

void InspectorPanel::SetupAttributeEditor(bool takeFocus) {
  const int row = rows_.empty() ? -1 : lArgList->currentRow();
  const EditorSetup setup = SelectAttributeRow(rows_, row, definitions_, encoding_);
  // Selecting may have stored the editor's form of the value.
  if (row >= 0 && row < static_cast<int>(rows_.size())) {
    ShowRow(lArgList->item(row), rows_[static_cast<std::size_t>(row)]);
  }
  QString help = Shown(setup.help);
  help.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  eDropInfo->setText(help);
  eDropInfoBox->setToolTip(help);
  for (QWidget* described : std::initializer_list<QWidget*>{lArgList, eDropOther, eDropTxt, eDropMixed, eDropOnly,
                                                             eDropDisabled, eDropCheck}) {
    described->setAccessibleDescription(help);
  }
  eDropInfoBox->verticalScrollBar()->setValue(0);
  HideEditors();
  editMode_ = setup.editMode;

  filling_ = true;
  QWidget* shown = nullptr;
  switch (setup.kind) {
    case EditorKind::Hidden:
      break;
    case EditorKind::Disabled:
      eDropDisabled->show();
      break;
    case EditorKind::Only:
      eDropOnly->clear();
      for (const std::string& item : setup.items) eDropOnly->addItem(widgets::Ui(item));
      eDropOnly->setCurrentIndex(setup.selectedItem);
      shown = eDropOnly;
      break;
    case EditorKind::Mixed:
      eDropMixed->clear();
      for (const std::string& item : setup.items) eDropMixed->addItem(widgets::Ui(item));
      eDropMixed->setEditText(Shown(setup.text));
      shown = eDropMixed;
      break;
    case EditorKind::Text:
      eDropTxt->setText(Shown(setup.text));
      shown = eDropTxt;
      break;
    case EditorKind::Check:
      eDropCheck->setText(Shown(setup.text));
      eDropCheck->setChecked(setup.checked);
      shown = eDropCheck;
      break;
    case EditorKind::Color:
      if (setup.noColor) {
        ShowNoColor();
      } else {
        ShowColor(setup.color, true, false, false);
      }
      eDropColor->show();
      if (takeFocus) ECOLVAL->setFocus();
      break;
    case EditorKind::Other:
      eDropOther->setPlainText(Shown(setup.text));
      shown = eDropOther;
      break;
  }
  filling_ = false;
  PlaceHelp(setup);
  if (shown) {
    shown->show();
    if (takeFocus) shown->setFocus();
  }
}

void InspectorPanel::PlaceHelp(const EditorSetup& setup) {
  // The help keeps the part of its place that the editor leaves free: above
  // the colour editor, and above the free-text box of a declared attribute
  // (the "*Other" row has no help, so its box takes the whole place).
  const Rect info = DesignRectPixels(MainControl::eDropInfo, dpi_);
  const Rect other = DesignRectPixels(MainControl::eDropOther, dpi_);
  const bool kindText = setup.kind == EditorKind::Other && !setup.help.empty();
  SetGeometry(eDropOther, kindText ? ToPixels(kKindTextBox, dpi_) : other);
  int bottom = info.top + info.height;
  if (setup.kind == EditorKind::Color) bottom = eDropColor->y();
  if (kindText) bottom = eDropOther->y();
  eDropInfoBox->setGeometry(info.left, info.top, info.width, std::max(0, bottom - info.top));
}

void InspectorPanel::ShowLabel(const QString& label) {
  // A description too long for the heading ends in an ellipsis; the tooltip
  // holds all of it.
  const int room = eLabel->contentsRect().width() - 2 * eLabel->margin();
  eLabel->setText(eLabel->fontMetrics().elidedText(label, Qt::ElideRight, room));
  eLabel->setToolTip(label);
}

void InspectorPanel::ShowNoColor() {
  colorUpdating_ = true;
  ECOLVAL->clear();
  for (HexValueBox* box : eColor) box->SetValue(0);
  QPalette preview = PRECOL->palette();
  preview.setBrush(QPalette::Window, QBrush(preview.color(QPalette::WindowText), Qt::BDiagPattern));
  PRECOL->setPalette(preview);
  PRECOL->setToolTip(widgets::Ui(ResourceText(217)));
  colorUpdating_ = false;
}

void InspectorPanel::SetArgValue(const std::string& value) {
  const int row = lArgList->currentRow();
  if (rows_.empty() || row < 0 || row >= static_cast<int>(rows_.size())) return;
  AttributeRow& target = rows_[static_cast<std::size_t>(row)];
  target.value = value;
  ShowRow(lArgList->item(row), target);
}

void InspectorPanel::ShowColor(int color, bool noWrite, bool noText, bool noBoxes) {
  colorUpdating_ = true;
  color &= 0xFFFFFF;
  const std::string hex = HexColorText(color);
  if (!noText) ECOLVAL->setText(Shown(hex));
  if (!noWrite) SetArgValue("#" + hex);
  const int red = color >> 16;
  const int green = (color >> 8) & 0xFF;
  const int blue = color & 0xFF;
  if (!noBoxes) {
    eColor[0]->SetValue(red);
    eColor[1]->SetValue(green);
    eColor[2]->SetValue(blue);
  }
  QPalette preview = PRECOL->palette();
  preview.setColor(QPalette::Window, QColor(red, green, blue));
  PRECOL->setPalette(preview);
  PRECOL->setToolTip(QString());
  colorUpdating_ = false;
}

void InspectorPanel::SetElementListHeight(int height) {
  OPX->resize(OPX->width(), height);
}

}  // namespace tavel
