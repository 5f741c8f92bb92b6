// The colour editor of TavelOne's inspector panel driven as a user drives it:
// a COLOR row of the grid is selected and edited with the six-digit box, the
// component bars and boxes, and the palette; the row's value follows only
// what the user changes.

#include <QComboBox>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include "widgets/QtText.h"
#include "tavelone/grid/InspectorPanel.h"
#include "tavelone/shell/DefinitionsFile.h"
#include "tavelone/shell/GridControl.h"

using tavelone::GridControl;
using tavelone::InspectorPanel;

namespace {

void ClickCell(GridControl* grid, int row, int column) {
  const QRect cell = grid->visualItemRect(grid->item(row, column));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

QColor Shown(const QWidget* box) { return box->palette().color(QPalette::Window); }

}  // namespace

class InspectorPanelTest : public QObject {
  Q_OBJECT

 private:
  // A shown panel with a td tag in the grid, its bgcolor row holding value;
  // over tables_ unless other tables are given (they must outlive it).
  std::unique_ptr<InspectorPanel> Panel(const std::string& value, const tavelone::DefinitionTables* tables = nullptr) {
    auto panel = std::make_unique<InspectorPanel>(96.0, tables ? *tables : tables_);
    panel->resize(300, 500);
    panel->ShowGrid({"TD", "1-30", "bgcolor=", value, "width=", "5", "other...", ""});
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel.get())) return nullptr;
    return panel;
  }

  // Box texts and bar values of the three components.
  static QStringList Components(const InspectorPanel* p) {
    QStringList shown;
    for (int i = 0; i < 3; ++i) shown << p->SCVAL[i]->text() + "=" + QString::number(p->SCMOD[i]->value());
    return shown;
  }

  tavelone::DefinitionTables tables_{
      {}, {}, {"bgcolor=COLOR|Background.", "width=VALUE|Width.", "src=FILE|File.", "size=DROPVALUE:1-7|Size."}, {"Footer."}};

 private slots:
  // The picker shows the colour a browser paints for the value; selecting
  // the row never changes the value.
  void selectingAColourRowReadsItsValue_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("components");
    QTest::addColumn<QString>("box");
    QTest::newRow("upper case") << "#FF8000" << QStringList{"ff=255", "80=128", "0=0"} << "ff8000";
    QTest::newRow("a colour name") << "red" << QStringList{"ff=255", "0=0", "0=0"} << "ff0000";
    QTest::newRow("a name in capitals") << "NAVY" << QStringList{"0=0", "0=0", "80=128"} << "000080";
    QTest::newRow("three digits") << "#fff" << QStringList{"ff=255", "ff=255", "ff=255"} << "ffffff";
    QTest::newRow("three digits without #") << "abc" << QStringList{"a=10", "b=11", "c=12"} << "0a0b0c";
    QTest::newRow("six digits without #") << "00ff80" << QStringList{"0=0", "ff=255", "80=128"} << "00ff80";
    QTest::newRow("any word") << "chucknorris" << QStringList{"c0=192", "0=0", "0=0"} << "c00000";
    QTest::newRow("transparent") << "transparent" << QStringList{"0=0", "0=0", "0=0"} << "";
    QTest::newRow("no value") << "" << QStringList{"0=0", "0=0", "0=0"} << "";
  }

  void selectingAColourRowReadsItsValue() {
    QFETCH(QString, value);
    QFETCH(QStringList, components);
    QFETCH(QString, box);
    auto p = Panel(value.toStdString());
    QVERIFY(p);
    ClickCell(p->MSX, 1, 1);
    QVERIFY(p->ECOLOR->isVisible() && p->ECOLVAL->hasFocus());
    QCOMPARE(Components(p.get()), components);
    QCOMPARE(p->ECOLVAL->text(), box);
    QCOMPARE(QString::fromStdString(p->MSX->Text(3)), value);
    QCOMPARE(Shown(p->PRECOL), QColor(p->SCMOD[0]->value(), p->SCMOD[1]->value(), p->SCMOD[2]->value()));
    // Going to another row and back changes nothing either.
    ClickCell(p->MSX, 2, 1);
    ClickCell(p->MSX, 1, 1);
    QCOMPARE(QString::fromStdString(p->MSX->Text(3)), value);
  }

  void longValuesAreNotCut() {
    // Showing a row writes its value back: a cut would reach the page on Apply.
    auto p = Panel("#FF8000");
    QVERIFY(p);
    const std::string longRef = "data:" + std::string(40000, 'A');
    p->ShowGrid({"TD", "1-30", "bgcolor=", "", "width=", "5", "other...", "style=" + longRef});
    ClickCell(p->MSX, 3, 1);
    QCOMPARE(p->MSX->Text(7), "style=" + longRef);
  }

  void barsBoxesAndSwatchesWriteTheRow() {
    auto p = Panel("#FF8000");
    QVERIFY(p);
    ClickCell(p->MSX, 1, 1);
    GridControl* grid = p->MSX;

    // While the thumb is dragged its box shows two digits; let go, one.
    QScrollBar* green = p->SCMOD[1];
    green->setSliderDown(true);
    green->setSliderPosition(15);
    QCOMPARE(p->SCVAL[1]->text(), QStringLiteral("0f"));
    QCOMPARE(grid->Text(3), std::string("#ff0f00"));
    green->setSliderDown(false);
    QCOMPARE(p->SCVAL[1]->text(), QStringLiteral("f"));

    // Arrows and the track: the value without a leading zero.
    p->SCMOD[2]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(p->SCVAL[2]->text(), QStringLiteral("1"));
    p->SCMOD[2]->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(p->SCVAL[2]->text(), QStringLiteral("11"));
    QCOMPARE(grid->Text(3), std::string("#ff0f11"));
    QCOMPARE(Shown(p->PRECOL), QColor(255, 15, 17));

    // Typed hex digits move the bar; other keys do not get in.
    p->SCVAL[0]->selectAll();
    QTest::keyClicks(p->SCVAL[0], "x8");
    QCOMPARE(p->SCVAL[0]->text(), QStringLiteral("8"));
    QCOMPARE(p->SCMOD[0]->value(), 8);
    QTest::keyClicks(p->SCVAL[0], "A");
    QCOMPARE(p->SCMOD[0]->value(), 0x8a);
    QCOMPARE(grid->Text(3), std::string("#8a0f11"));
    QTest::keyClick(p->SCVAL[0], Qt::Key_Backspace);
    QTest::keyClick(p->SCVAL[0], Qt::Key_Backspace);
    QCOMPARE(p->SCMOD[0]->value(), 0);  // an empty box is 0
    QCOMPARE(p->ECOLVAL->text(), QStringLiteral("ff8000"));  // the bars and their boxes leave it alone

    // A swatch gives the colour it shows, in either row, and every box
    // follows: the six-digit box, and the components with two digits each.
    QTest::mouseClick(p->ECOL[1], Qt::LeftButton);
    QCOMPARE(grid->Text(3), std::string("#c0c0c0"));
    QTest::mouseClick(p->ECOL[13], Qt::LeftButton);
    QCOMPARE(grid->Text(3), std::string("#008000"));
    QCOMPARE(Components(p.get()), (QStringList{"00=0", "80=128", "00=0"}));
    QCOMPARE(p->ECOLVAL->text(), QStringLiteral("008000"));
    QCOMPARE(Shown(p->ECOL[13]), QColor(0, 128, 0));

    // Typing in the six-digit box takes over again.
    p->ECOLVAL->selectAll();
    QTest::keyClicks(p->ECOLVAL, "1234zz56");
    QCOMPARE(grid->Text(3), std::string("#123456"));
  }

  void anEmptyColourBoxEmptiesTheRowUntilItHasText() {
    auto p = Panel("#123456");
    QVERIFY(p);
    ClickCell(p->MSX, 1, 1);
    p->ECOLVAL->clear();
    QCOMPARE(p->MSX->Text(3), std::string());
    p->SCMOD[0]->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(p->MSX->Text(3), std::string());
    p->ECOLVAL->clear();
    QTest::keyClicks(p->ECOLVAL, "f");
    QCOMPARE(p->MSX->Text(3), std::string("#f00000"));

    // Only the colour row is written: another row's editor leaves it alone,
    // and coming back reads the row as edited.
    ClickCell(p->MSX, 2, 1);
    QVERIFY(!p->ECOLOR->isVisible() && p->EVALUE->isVisible());
    QCOMPARE(p->MSX->Text(5), std::string("5"));
    ClickCell(p->MSX, 1, 1);
    QCOMPARE(p->ECOLVAL->text(), QStringLiteral("f00000"));
    QCOMPARE(p->MSX->Text(3), std::string("#f00000"));
  }

  // Picked for an attribute the tag does not hold yet, the colour reaches the
  // row, so Apply writes it.
  void aSwatchGivesAnEmptyRowItsColour() {
    auto p = Panel("");
    QVERIFY(p);
    ClickCell(p->MSX, 1, 1);
    QTest::mouseClick(p->ECOL[3], Qt::LeftButton);
    QCOMPARE(p->MSX->Text(3), std::string("#ff8000"));
    QCOMPARE(p->ECOLVAL->text(), QStringLiteral("ff8000"));
    QCOMPARE(Components(p.get()), (QStringList{"ff=255", "80=128", "00=0"}));
    // The box goes on as typed input: a cleared box empties the row again.
    p->ECOLVAL->clear();
    QCOMPARE(p->MSX->Text(3), std::string());
  }

  // Text committed by an input method, a dead key or a compose sequence
  // passes the same rule as a key press: "5" and a committed "g" in a
  // component box must not become 0x50.
  void committedTextIsFilteredLikeKeys() {
    auto p = Panel("#050000");
    QVERIFY(p);
    p->ShowGrid({"IMG", "1-30", "bgcolor=", "#050000", "width=", "5", "src=", "a.gif", "size=", "3", "other...", ""});
    const auto commit = [](QWidget* box, const QString& text) {
      box->setFocus();
      QInputMethodEvent event;
      event.setCommitString(text);
      QCoreApplication::sendEvent(box, &event);
    };
    ClickCell(p->MSX, 1, 1);
    p->SCVAL[0]->end(false);
    commit(p->SCVAL[0], QStringLiteral("g"));
    QCOMPARE(p->SCVAL[0]->text(), QStringLiteral("5"));
    QCOMPARE(p->MSX->Text(3), std::string("#050000"));
    p->ECOLVAL->end(false);
    commit(p->ECOLVAL, QStringLiteral("x"));
    QCOMPARE(p->ECOLVAL->text(), QStringLiteral("050000"));

    ClickCell(p->MSX, 2, 1);
    commit(p->EVALUE, QStringLiteral("x7"));
    QCOMPARE(p->MSX->Text(5), std::string("57"));
    ClickCell(p->MSX, 3, 1);
    commit(p->EFILE, QStringLiteral(u"éB/c"));
    QCOMPARE(p->MSX->Text(7), std::string("a.gif/c"));
    ClickCell(p->MSX, 4, 1);
    commit(p->EDROPVALUE, QStringLiteral("a4"));
    QCOMPARE(p->MSX->Text(9), std::string("34"));
    // The free-text boxes take everything.
    ClickCell(p->MSX, 5, 1);
    commit(p->EANY, QStringLiteral(u"é x"));
    QCOMPARE(widgets::Ui(p->MSX->Text(11)), QStringLiteral(u"é x"));
  }

  // Help longer than its box scrolls inside it, beside the colour editor
  // too, where only a strip of the box is left; the tooltip holds it all.
  void longHelpScrollsInsideItsBox() {
    const QString lines = QStringLiteral("Line one.|Line two.|Line three.|Line four.|Line five.|Line six.|Line seven.");
    tavelone::DefinitionTables tables = tables_;
    tables.SPINFO = {("bgcolor=COLOR|" + lines).toStdString(), ("width=VALUE|" + lines).toStdString()};
    auto p = Panel("#123456", &tables);
    QVERIFY(p);
    const QString full = QString(lines).replace(QLatin1Char('|'), QLatin1Char('\n')) + "\nFooter.";
    for (const int row : {2, 1}) {  // width, then the colour beside its editor
      ClickCell(p->MSX, row, 1);
      QCOMPARE(p->QINFO->text(), full);
      QCOMPARE(p->QINFOBOX->toolTip(), full);
      QScrollBar* bar = p->QINFOBOX->verticalScrollBar();
      QTRY_VERIFY(bar->maximum() > 0);
      QCOMPARE(bar->value(), 0);
      QWheelEvent wheel(QPointF(5, 5), p->QINFOBOX->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(p->QINFOBOX->viewport(), &wheel);
      QVERIFY(bar->value() > 0);
    }
    // Beside the colour editor the box is the strip above it, not behind it.
    QVERIFY(p->ECOLOR->isVisible());
    QVERIFY(p->QINFOBOX->geometry().bottom() < p->ECOLOR->y());
    QVERIFY(p->QINFOBOX->height() >= p->QINFO->fontMetrics().height());
    ClickCell(p->MSX, 2, 1);
    QCOMPARE(p->QINFOBOX->verticalScrollBar()->value(), 0);  // each help starts at its top
    QVERIFY(p->QINFOBOX->geometry().bottom() > p->ECOLOR->y());
    QTRY_VERIFY(p->QINFOBOX->verticalScrollBar()->isVisible());
  }

  void everyPickerControlStandsInsideThePicker() {
    auto p = Panel("");
    QVERIFY(p);
    ClickCell(p->MSX, 1, 1);
    QList<QWidget*> controls{p->ECOLVAL, p->PRECOL};
    for (int i = 0; i < 3; ++i) controls << p->SCOL[i] << p->SCVAL[i] << p->SCMOD[i];
    for (QFrame* swatch : p->ECOL) controls << swatch;
    for (QWidget* control : controls) {
      QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
      QVERIFY2(p->ECOLOR->rect().contains(control->geometry()), qPrintable(control->objectName()));
    }
    // The swatches stand side by side in two rows; neighbours share at most
    // their border line.
    for (QFrame* swatch : p->ECOL) {
      for (QFrame* other : p->ECOL) {
        const QRect both = swatch->geometry().intersected(other->geometry());
        QVERIFY2(other == swatch || both.width() <= 1 || both.height() <= 1,
                 qPrintable(swatch->objectName() + " / " + other->objectName()));
      }
    }
  }
};

QTEST_MAIN(InspectorPanelTest)
#include "InspectorPanelTest.moc"
