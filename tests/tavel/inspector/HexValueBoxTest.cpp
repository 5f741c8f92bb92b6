// The hex value box driven by keys, text and its scroll bar.

#include "tavel/inspector/HexValueBox.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using tavel::HexValueBox;

class HexValueBoxTest : public QObject {
  Q_OBJECT

 private:
  static QList<int> Raised(const QSignalSpy& spy) {
    QList<int> values;
    for (const QList<QVariant>& call : spy) values << call.at(0).toInt();
    return values;
  }

 private slots:
  void writingValueShowsItWithoutAnEvent() {
    HexValueBox box;
    QSignalSpy spy(&box, &HexValueBox::ValueChange);
    box.SetValue(160);
    QCOMPARE(box.eText->text(), QStringLiteral("A0"));
    QCOMPARE(box.eScroll->value(), 160);
    QCOMPARE(spy.count(), 0);
  }

  void typingReadsHexAndStopsAt255() {
    HexValueBox box;
    box.show();
    box.eText->clear();
    QSignalSpy spy(&box, &HexValueBox::ValueChange);
    box.eText->setFocus();
    QTest::keyClicks(box.eText, "100");
    QCOMPARE(Raised(spy), (QList<int>{1, 16, 255}));
    QCOMPARE(box.eText->text(), QStringLiteral("FF"));
    QCOMPARE(box.Value(), 255);
  }

  void onlyHexDigitsMayBeTyped() {
    HexValueBox box;
    box.show();
    box.eText->clear();
    QTest::keyClicks(box.eText, "g#1 z");
    QCOMPARE(box.eText->text(), QStringLiteral("1"));
    QTest::keyClick(box.eText, Qt::Key_Backspace);  // discarded as well
    QCOMPARE(box.eText->text(), QStringLiteral("1"));
    // Delete deletes, also when it carries its control character as text.
    box.eText->setCursorPosition(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    QApplication::sendEvent(box.eText, &del);
    QCOMPARE(box.eText->text(), QString());
  }

  void keysStepTheValueUntilTheLimit_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("Page Up at 250") << 250 << int(Qt::Key_PageUp) << 255;
    QTest::newRow("Home") << 16 << int(Qt::Key_Home) << 32;
    QTest::newRow("Page Down at 5") << 5 << int(Qt::Key_PageDown) << 0;
    QTest::newRow("End") << 40 << int(Qt::Key_End) << 24;
    QTest::newRow("Up") << 7 << int(Qt::Key_Up) << 8;
    QTest::newRow("Down") << 7 << int(Qt::Key_Down) << 6;
    QTest::newRow("Up at 255") << 255 << int(Qt::Key_Up) << 255;
    QTest::newRow("Down at 0") << 0 << int(Qt::Key_Down) << 0;
  }

  void keysStepTheValueUntilTheLimit() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    HexValueBox box;
    box.SetValue(start);
    QSignalSpy spy(&box, &HexValueBox::ValueChange);
    QTest::keyClick(box.eText, static_cast<Qt::Key>(key));
    QCOMPARE(box.Value(), expected);
    QCOMPARE(spy.count(), start == expected ? 0 : 1);
  }

  void scrollBarMovesTheValue() {
    HexValueBox box;
    QSignalSpy spy(&box, &HexValueBox::ValueChange);
    box.eScroll->setValue(0x3C);
    QCOMPARE(box.Value(), 0x3C);
    QCOMPARE(box.eText->text(), QStringLiteral("3C"));
    QCOMPARE(Raised(spy), QList<int>{0x3C});
  }

  void swatchFollowsColorAndMultiplier() {
    HexValueBox box;
    box.SetColor(65280);  // green in display order
    box.SetValue(200);
    QCOMPARE(box.eShape->palette().color(QPalette::Window), QColor(0, 255, 0));
    box.SetColor(0);
    box.SetColorMultiplier(1);  // red channel
    QCOMPARE(box.eShape->palette().color(QPalette::Window), QColor(200, 0, 0));
  }

  void scrollBarKeepsItsWidthAtTheRightEdge() {
    HexValueBox box;
    box.show();
    const int scrollWidth = box.eScroll->width();
    const int textWidth = box.eText->width();
    box.resize(300, 20);
    QCOMPARE(box.eScroll->geometry(), QRect(300 - scrollWidth, 0, scrollWidth, 20));
    QCOMPARE(box.eText->width(), textWidth);
    QCOMPARE(box.eText->height(), 20);
    box.resize(10, 5);
    QCOMPARE(box.eScroll->x(), 0);
  }
};

QTEST_MAIN(HexValueBoxTest)
#include "HexValueBoxTest.moc"
