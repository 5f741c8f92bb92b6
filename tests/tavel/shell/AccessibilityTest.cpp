// What a screen reader and the keyboard find in Tavel's windows: a name for
// every control that takes the focus, the attribute rows read as "name,
// value", and Tab walking the panel and the find bar in the order they are
// seen.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <fstream>

#include "platform/ScriptedPrompts.h"
#include "tavel/inspector/HexValueBox.h"
#include "tavel/inspector/InspectorPanel.h"
#include "tavel/shell/AppPaths.h"
#include "tavel/shell/FindBar.h"
#include "tavel/shell/MainWindow.h"
#include "tavel/shell/SourceEditorWidget.h"
#include "tavel/textview/TextViewWindow.h"
#include "tests/widgets/AccessibleTree.h"

using tavel::MainWindow;

namespace {

// The names a reader gives the rows of a list, top to bottom.
QStringList RowNames(QWidget* list) {
  QStringList names;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
  for (int i = 0; accessible && i < accessible->childCount(); ++i) {
    QAccessibleInterface* row = accessible->child(i);
    if (row && row->role() == QAccessible::ListItem) names << row->text(QAccessible::Name);
  }
  return names;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  // A shown window over the shipped definitions holding text, the inspector
  // refreshed for a caret just after mark.
  std::unique_ptr<MainWindow> Open(const std::string& text, const std::string& mark) {
    const std::string page = dir_.filePath("page.htm").toStdString();
    std::ofstream(page, std::ios::binary) << text;
    auto window = std::make_unique<MainWindow>(prompts_);
    if (!window->Load("tavel " + page, tavel::MakeProgramPathRecord(TAVELLINE_DATA "/tavel/tavel", ""))) return nullptr;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    window->tMain->setFocus();
    window->tMain->SetSelection(static_cast<long>(text.find(mark) + mark.size()), 0);
    window->RefreshTagInspector(false, false);
    return window;
  }

  platform::ScriptedPrompts prompts_;
  QTemporaryDir dir_;

 private slots:
  void initTestCase() { tests::TurnOnAccessibility(); }

  void cleanup() { QCOMPARE(prompts_.unexpected(), 0); }

  // Every control that takes the focus has a name a reader can speak: in
  // the main window with the colour editor and the whole find bar shown,
  // in each of them alone, and in the text view.
  void everyControlThatTakesTheFocusHasAName() {
    auto w = Open("<html><body bgcolor=\"#500000\"><p>x</p></body></html>", "<body b");
    QVERIFY(w);
    QVERIFY(w->panel->eDropColor->isVisible());
    w->findBar->Open(true);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.get());
    QVERIFY(window);
    // The walk reaches the panel's controls, the source and the find bar.
    QVERIFY2(tests::FocusableControls(window) >= 30, qPrintable(QString::number(tests::FocusableControls(window))));
    VERIFY_ALL_NAMED(w.get());
    VERIFY_ALL_NAMED(w->findBar);
    VERIFY_ALL_NAMED(w->panel->eDropColor);

    QCOMPARE(tests::AccessibleName(w->tMain), QStringLiteral("Source"));
    QCOMPARE(tests::AccessibleName(w->findBar->findText), QStringLiteral("Find"));
    auto* close = w->findBar->findChild<QToolButton*>(QStringLiteral("findClose"));
    QVERIFY(close);
    QCOMPARE(tests::AccessibleName(close), QStringLiteral("Close the find bar"));
    const QStringList components = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(tests::AccessibleName(w->panel->eColor[i]->eText), components[i]);
      QCOMPARE(tests::AccessibleName(w->panel->eColor[i]->eScroll), components[i]);
    }
    // The editors say what the attribute is for.
    QAccessibleInterface* colour = QAccessible::queryAccessibleInterface(w->panel->ECOLVAL);
    QCOMPARE(colour->text(QAccessible::Name), QStringLiteral("Colour"));
    QVERIFY(!colour->text(QAccessible::Description).isEmpty());

    tavel::TextViewWindow view("<p>one</p><p>two</p>", {}, html::Encoding::Western);
    VERIFY_ALL_NAMED(&view);
  }

  // A reader reads a row as "name, value", in the page's encoding, and
  // hears an edit at once.
  void attributeRowsReadAsNameAndValue() {
    auto w = Open("<table><tr><td width=50 nowrap title=\"gr\xfc\xdf\">x</td></tr></table>", "<td w");
    QVERIFY(w);
    auto* list = w->panel->lArgList;
    const QStringList names = RowNames(list);
    QVERIFY2(names.contains(QStringLiteral("width, 50")), qPrintable(names.join(" | ")));
    QVERIFY2(names.contains(QStringLiteral("title, gr\u00fc\u00df")), qPrintable(names.join(" | ")));
    QCOMPARE(names.size(), list->count());
    const int width = names.indexOf(QStringLiteral("width, 50"));
    list->setCurrentRow(width);
    w->panel->SetArgValue("75");
    QCOMPARE(RowNames(list).at(width), QStringLiteral("width, 75"));
    // The attribute's help is the description of the list.
    QVERIFY(!w->panel->eDropInfo->text().isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Description), w->panel->eDropInfo->text());
  }

  // Tab goes from the top of the panel to its bottom, the colour editor row
  // by row, and on into the source; in the find bar it walks row by row.
  void tabWalksThePanelAndTheFindBarInTheOrderSeen() {
    auto w = Open("<html><body bgcolor=\"#500000\"><p>x</p></body></html>", "<body b");
    QVERIFY(w);
    QVERIFY(w->panel->eDropColor->isVisible());
    const QList<QWidget*> panel = tests::InReadingOrder(w->panel);
    QVERIFY2(panel.size() >= 10, qPrintable(tests::Paths(panel).join(" ")));
    QList<QWidget*> expected = panel.mid(1);
    expected << w->tMain;
    QCOMPARE(tests::Paths(tests::TabPath(panel.first(), static_cast<int>(expected.size()))), tests::Paths(expected));

    w->findBar->Open(true);
    const QList<QWidget*> bar = tests::InReadingOrder(w->findBar);
    QVERIFY2(bar.size() >= 11, qPrintable(tests::Paths(bar).join(" ")));
    QCOMPARE(bar.first(), static_cast<QWidget*>(w->findBar->findText));
    QCOMPARE(tests::Paths(tests::TabPath(bar.first(), static_cast<int>(bar.size()) - 1)), tests::Paths(bar.mid(1)));

    // Tab in the list enters the editor shown below it.
    auto t = Open("<table><tr><td width=50 nowrap>x</td></tr></table>", "<td w");
    QVERIFY(t);
    const QList<QWidget*> shown = tests::InReadingOrder(t->panel);
    const qsizetype list = shown.indexOf(t->panel->lArgList);
    QVERIFY(list >= 0 && list + 1 < shown.size());
    QVERIFY(!t->panel->eDropColor->isVisible() && !t->panel->eDropDisabled->isVisible());
    t->panel->lArgList->setFocus();
    QTest::keyClick(t->panel->lArgList, Qt::Key_Tab);
    QCOMPARE(tests::ControlPath(QApplication::focusWidget()), tests::ControlPath(shown.at(list + 1)));
  }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
