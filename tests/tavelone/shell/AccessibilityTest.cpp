// What a screen reader and the keyboard find in TavelOne's windows: a name
// for every control that takes the focus, the grid's values read with their
// attribute, the open tags without their padding, the swatches by their
// colour, the preview named for what it shows, and Tab walking the panel in
// the order it is seen.

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <fstream>

#include "platform/ScriptedPrompts.h"
#include "tavelone/grid/InspectorPanel.h"
#include "tavelone/shell/GridControl.h"
#include "tavelone/shell/MainWindow.h"
#include "tavelone/shell/PreviewWindow.h"
#include "tavelone/shell/TemplateChooser.h"
#include "tavelone/shell/TextBoxControl.h"
#include "tests/widgets/AccessibleTree.h"

using tavelone::MainWindow;

namespace {

const std::string kDefinitions = TAVELLINE_FIXTURES "/tavelone/tavelone.DEF";

void ClickCell(tavelone::GridControl* grid, int row, int column) {
  const QRect cell = grid->visualItemRect(grid->item(row, column));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The row of the grid whose name cell holds name, or -1.
int GridRow(const tavelone::GridControl* grid, const std::string& name) {
  for (int row = 1; row < grid->Rows(); ++row) {
    if (grid->Text(2 * row) == name) return row;
  }
  return -1;
}

// The names a reader gives the items (list rows, table cells) of a control.
QStringList ItemNames(QWidget* control) {
  QStringList names;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
  for (int i = 0; accessible && i < accessible->childCount(); ++i) {
    QAccessibleInterface* item = accessible->child(i);
    if (item && (item->role() == QAccessible::ListItem || item->role() == QAccessible::Cell)) {
      names << item->text(QAccessible::Name);
    }
  }
  return names;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  // A shown window on a page of bytes, refreshed for a caret just after mark.
  std::unique_ptr<MainWindow> Start(const std::string& bytes, const std::string& mark) {
    const std::string path = dir_.filePath("page.htm").toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    auto window = std::make_unique<MainWindow>(prompts_);
    window->SetFixedPreviewPath(dir_.filePath("preview.htm").toStdString());
    if (!window->Load(path, kDefinitions)) return nullptr;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    window->HTX->setFocus();
    window->HTX->SetSelection(static_cast<long>(bytes.find(mark) + mark.size()), 0);
    window->refrr();
    return window;
  }

  static constexpr char kPage[] = "<table><tr><td width=5 bgcolor=\"#102030\" nowrap>x</td></tr></table>";

  platform::ScriptedPrompts prompts_;
  QTemporaryDir dir_;

 private slots:
  void initTestCase() { tests::TurnOnAccessibility(); }

  void cleanup() { QCOMPARE(prompts_.unexpected(), 0); }

  // Every control that takes the focus has a name a reader can speak: in
  // the main window with the colour editor shown, in the colour editor, in
  // the preview window and in the template chooser.
  void everyControlThatTakesTheFocusHasAName() {
    auto w = Start(kPage, "<td w");
    QVERIFY(w);
    auto* p = w->panel;
    const int bgcolor = GridRow(p->MSX, "bgcolor=");
    QVERIFY(bgcolor > 0);
    ClickCell(p->MSX, bgcolor, 1);
    QVERIFY(p->ECOLOR->isVisible());
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.get());
    QVERIFY(window);
    QVERIFY2(tests::FocusableControls(window) >= 20, qPrintable(QString::number(tests::FocusableControls(window))));
    VERIFY_ALL_NAMED(w.get());
    VERIFY_ALL_NAMED(p->ECOLOR);
    QCOMPARE(tests::AccessibleName(w->HTX), QStringLiteral("Source"));
    const QStringList components = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(tests::AccessibleName(p->SCVAL[i]), components[i]);
      QCOMPARE(tests::AccessibleName(p->SCMOD[i]), components[i]);
    }
    // The swatches are read by their colour, with its digits as description.
    QCOMPARE(tests::AccessibleName(p->ECOL[2]), QStringLiteral("Red"));
    QCOMPARE(QAccessible::queryAccessibleInterface(p->ECOL[2])->text(QAccessible::Description),
             QStringLiteral("#ff0000"));
    QStringList swatches;
    for (QFrame* swatch : p->ECOL) swatches << tests::AccessibleName(swatch);
    QCOMPARE(swatches.filter(QRegularExpression(QStringLiteral("^\\w"))).size(), static_cast<qsizetype>(p->ECOL.size()));

    // The preview is named for what it shows, never "Form2".
    tavelone::PreviewWindow* preview = w->PreviewForm();
    QVERIFY(preview);
    const QString previewName = tests::AccessibleName(preview);
    QVERIFY2(tests::Speakable(previewName) && previewName != QStringLiteral("Form2"), qPrintable(previewName));
    VERIFY_ALL_NAMED(preview);

    tavelone::TemplateChooser chooser(TAVELLINE_DATA "/tavelone/new", 96.0);
    VERIFY_ALL_NAMED(&chooser);
    QVERIFY(tests::AccessibleName(&chooser) != QStringLiteral("Form1"));
  }

  // A value cell is read with its attribute ("width, 5"), and an edit is
  // heard at once; an open tag is read without its padding and position.
  void gridValuesAndOpenTagsReadWell() {
    auto w = Start(kPage, "<td w");
    QVERIFY(w);
    auto* p = w->panel;
    QStringList cells = ItemNames(p->MSX);
    QVERIFY2(cells.contains(QStringLiteral("width, 5")), qPrintable(cells.join(" | ")));
    QVERIFY2(cells.contains(QStringLiteral("nowrap, nowrap")), qPrintable(cells.join(" | ")));
    const int width = GridRow(p->MSX, "width=");
    ClickCell(p->MSX, width, 1);
    QVERIFY(p->EVALUE->isVisible());
    p->EVALUE->setText(QStringLiteral("75"));
    cells = ItemNames(p->MSX);
    QVERIFY2(cells.contains(QStringLiteral("width, 75")), qPrintable(cells.join(" | ")));
    // The attribute's help is the grid's description while its row is selected.
    QCOMPARE(QAccessible::queryAccessibleInterface(p->MSX)->text(QAccessible::Description),
             QStringLiteral("Width in pixels.\nDigits only.\nFooter line."));

    w->HTX->SetSelection(static_cast<long>(std::string(kPage).find(">x<") + 2), 0);
    w->refrr();
    QCOMPARE(ItemNames(p->OPX), (QStringList{"<table>", "<td width=5 bgcolor=\"#102030\" nowrap>"}));
    // The eye still sees the entries as they are.
    QVERIFY(p->OPX->item(0)->text().size() > 128);
  }

  // Tab goes from the grid to the bottom of the panel, the colour editor row
  // by row, and on into the source.
  void tabWalksThePanelInTheOrderSeen() {
    auto w = Start(kPage, "<td w");
    QVERIFY(w);
    auto* p = w->panel;
    ClickCell(p->MSX, GridRow(p->MSX, "bgcolor="), 1);
    QVERIFY(p->ECOLOR->isVisible());
    const QList<QWidget*> panel = tests::InReadingOrder(p);
    QVERIFY2(panel.size() >= 8, qPrintable(tests::Paths(panel).join(" ")));
    QCOMPARE(panel.first(), static_cast<QWidget*>(p->MSX));
    QList<QWidget*> expected = panel.mid(1);
    expected << w->HTX;
    QCOMPARE(tests::Paths(tests::TabPath(panel.first(), static_cast<int>(expected.size()))), tests::Paths(expected));
  }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
