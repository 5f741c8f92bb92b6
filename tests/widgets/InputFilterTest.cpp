// Committed text from an input method reaches a filtered box only as far as
// its key rule lets each character in.

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

#include "widgets/InputFilter.h"

namespace {

// A box that takes digits only, from keys and from input methods alike.
class DigitsOnly : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::InputMethod) return false;
    return widgets::FilterCommittedText(watched, *static_cast<QInputMethodEvent*>(event),
                                         [](char32_t c) { return c >= U'0' && c <= U'9'; });
  }
};

void Commit(QLineEdit* box, const QString& text, const QString& preedit = QString()) {
  QInputMethodEvent event(preedit, {});
  event.setCommitString(text);
  QCoreApplication::sendEvent(box, &event);
}

}  // namespace

class InputFilterTest : public QObject {
  Q_OBJECT

 private slots:
  void committedTextKeepsOnlyWhatTheRuleAccepts_data() {
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("all accepted") << "12" << "512";
    QTest::newRow("a letter") << "x" << "5";
    QTest::newRow("mixed") << "1a2" << "512";
    QTest::newRow("a dead key's accent") << QStringLiteral(u"\u00e9") << "5";
    QTest::newRow("beyond the BMP") << QStringLiteral(u"\U0001F600" "7") << "57";
    QTest::newRow("control characters") << "\t\b3" << "53";
  }

  void committedTextKeepsOnlyWhatTheRuleAccepts() {
    QFETCH(QString, committed);
    QFETCH(QString, shown);
    QLineEdit box(QStringLiteral("5"));
    DigitsOnly filter;
    box.installEventFilter(&filter);
    Commit(&box, committed);
    QCOMPARE(box.text(), shown);
  }

  void preeditTextIsLeftToTheInputMethod() {
    QLineEdit box;
    DigitsOnly filter;
    box.installEventFilter(&filter);
    Commit(&box, QStringLiteral("4"), QStringLiteral("x"));
    QCOMPARE(box.text(), QStringLiteral("4"));
    Commit(&box, QStringLiteral("y"));  // the composition ends with a refused character
    QCOMPARE(box.text(), QStringLiteral("4"));
  }
};

QTEST_MAIN(InputFilterTest)
#include "InputFilterTest.moc"
