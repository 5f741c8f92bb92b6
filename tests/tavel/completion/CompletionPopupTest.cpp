// The completion list in Tavel's window, driven by key presses: it opens
// as the user types, narrows, writes the chosen entry as one undo step and
// closes on the keys that leave its place; "Close elements" writes end
// tags; and the sample page's table is written from an empty page.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>

#include "platform/ScriptedPrompts.h"
#include "tavel/completion/CompletionPopup.h"
#include "tavel/shell/AppPaths.h"
#include "tavel/shell/MainWindow.h"
#include "tavel/shell/SourceEditorWidget.h"

using tavel::MainWindow;

namespace {

// Sends keys as a keyboard does. Besides the characters typed: TAB
// chooses (the Tab key), LF is Enter, "`" is Esc and "~" the Right arrow.
void Keys(QWidget* target, const QString& keys) {
  for (const QChar c : keys) {
    if (c == QLatin1Char('\t')) {
      QTest::keyClick(target, Qt::Key_Tab);
    } else if (c == QLatin1Char('\n')) {
      QTest::keyClick(target, Qt::Key_Return);
    } else if (c == QLatin1Char('`')) {
      QTest::keyClick(target, Qt::Key_Escape);
    } else if (c == QLatin1Char('~')) {
      QTest::keyClick(target, Qt::Key_Right);
    } else {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(target, &release);
    }
  }
}

QStringList Shown(const tavel::CompletionPopup* popup, int count) {
  QStringList labels;
  for (int i = 0; i < std::min(count, popup->List()->count()); ++i) labels << popup->List()->item(i)->text();
  return labels;
}

}  // namespace

class CompletionPopupTest : public QObject {
  Q_OBJECT

 private:
  // A shown window over the definitions Tavel ships.
  std::unique_ptr<MainWindow> Start() {
    auto window = std::make_unique<MainWindow>(prompts_);
    if (!window->Load("tavel", tavel::MakeProgramPathRecord(TAVELLINE_BIN_DIR "/tavel", ""))) return nullptr;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    return window;
  }

  platform::ScriptedPrompts prompts_;
  QTemporaryDir dir_;

 private slots:
  void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config"))); }

  void tagListOpensNarrowsAndWritesOneUndoStep() {
    auto w = Start();
    QVERIFY(w);
    tavel::CompletionPopup* popup = w->completion;
    w->tMain->LoadBytes("<div></div>");
    w->tMain->SetSelection(11, 0);
    Keys(w->tMain, "<d");
    QVERIFY(popup->IsOpen());
    QCOMPARE(Shown(popup, 1), QStringList{"div"});  // the page's own first
    QVERIFY(!popup->Help()->text().isEmpty());
    Keys(w->tMain, "L");
    QCOMPARE(Shown(popup, 5), QStringList{"dl"});
    // The typed text is unchanged until an entry is chosen.
    QCOMPARE(w->tMain->Bytes(), std::string("<div></div><dL"));
    Keys(w->tMain, "\t");
    QVERIFY(!popup->IsOpen());
    QCOMPARE(w->tMain->Bytes(), std::string("<div></div><dl"));
    w->tMain->undo();
    QCOMPARE(QString::fromStdString(w->tMain->Bytes()), QStringLiteral("<div></div><dL"));
    // Capitals begun give capitals.
    Keys(w->tMain, "\n<TA\n");
    QCOMPARE(w->tMain->Bytes(), std::string("<div></div><dL\r\n<TABLE"));
  }

  void listClosesOnEscBlankGreaterThanAndCaretMoves() {
    auto w = Start();
    QVERIFY(w);
    tavel::CompletionPopup* popup = w->completion;
    Keys(w->tMain, "<t");
    QVERIFY(popup->IsOpen());
    Keys(w->tMain, "`");
    QVERIFY(!popup->IsOpen());
    QCOMPARE(w->tMain->Bytes(), std::string("<t"));
    Keys(w->tMain, "d");  // letters after an Esc do not reopen it
    QVERIFY(!popup->IsOpen());
    Keys(w->tMain, " ");  // a blank in a start tag opens the attributes
    QVERIFY(popup->IsOpen());
    QVERIFY(Shown(popup, 3).contains("width"));
    Keys(w->tMain, ">");
    QVERIFY(!popup->IsOpen());
    w->tMain->SetSelection(0, 0);
    Keys(w->tMain, "x<p");
    QVERIFY(popup->IsOpen());
    QTest::keyClick(w->tMain, Qt::Key_Home);
    QVERIFY(!popup->IsOpen());
    QCOMPARE(w->tMain->SelectionStart(), 0L);
    Keys(w->tMain, "~<p");
    QVERIFY(popup->IsOpen());
    QTest::mouseClick(w->tMain->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QVERIFY(!popup->IsOpen());
    // Nothing opens in text or a comment.
    Keys(w->tMain, "a ");
    QVERIFY(!popup->IsOpen());
    w->tMain->LoadBytes("<!-- ");
    w->tMain->SetSelection(5, 0);
    Keys(w->tMain, "<t");
    QVERIFY(!popup->IsOpen());
  }

  void ctrlSpaceOpensTheListAtTheCaret() {
    auto w = Start();
    QVERIFY(w);
    tavel::CompletionPopup* popup = w->completion;
    QCOMPARE(popup->CompleteAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Space));
    w->tMain->LoadBytes("<p align=\"\">");
    w->tMain->SetSelection(10, 0);
    QTest::keyClick(w->tMain, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(popup->IsOpen());
    QCOMPARE(Shown(popup, 3), (QStringList{"left", "center", "right"}));
    Keys(w->tMain, "~");  // the caret leaves the value
    QVERIFY(!popup->IsOpen());
    w->tMain->SetSelection(10, 0);
    QTest::keyClick(w->tMain, Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(w->tMain, Qt::Key_Down);
    QTest::keyClick(w->tMain, Qt::Key_Return);
    QCOMPARE(w->tMain->Bytes(), std::string("<p align=\"center\">"));
    QCOMPARE(w->tMain->SelectionStart(), 17L);  // behind the closing quote
    QCOMPARE(w->tMain->SelectionLength(), 0L);
  }

  void closeElementsWritesTheEndTagAndCanBeSwitchedOff() {
    auto w = Start();
    QVERIFY(w);
    QAction* option = w->completion->CloseElementsAction();
    QVERIFY(option->isChecked());
    Keys(w->tMain, "<ul>");
    QCOMPARE(w->tMain->Bytes(), std::string("<ul></ul>"));
    QCOMPARE(w->tMain->SelectionStart(), 4L);
    Keys(w->tMain, "<b>");  // not a tracked element
    QCOMPARE(w->tMain->Bytes(), std::string("<ul><b></ul>"));
    option->trigger();
    Keys(w->tMain, "<ul>");
    QCOMPARE(w->tMain->Bytes(), std::string("<ul><b><ul></ul>"));
    option->trigger();
  }

  void renameTagPairsEditsBothNamesInOneUndoStep() {
    auto w = Start();
    QVERIFY(w);
    QVERIFY(w->completion->RenamePairsAction()->isChecked());
    w->tMain->LoadBytes("<div class=x><p>a</p></div>");
    w->tMain->SetSelection(4, 0);
    QTest::keyClick(w->tMain, Qt::Key_Backspace);
    QTest::keyClick(w->tMain, Qt::Key_Backspace);
    QTest::keyClick(w->tMain, Qt::Key_Backspace);
    Keys(w->tMain, "ul");
    QCOMPARE(w->tMain->Bytes(), std::string("<ul class=x><p>a</p></ul>"));
    QCOMPARE(w->tMain->SelectionStart(), 3L);
    w->tMain->undo();
    QCOMPARE(w->tMain->Bytes(), std::string("<u class=x><p>a</p></u>"));
    // The end tag's name leads as well.
    w->tMain->LoadBytes("<div>a</div>");
    w->tMain->SetSelection(11, 0);
    Keys(w->tMain, "x");
    QCOMPARE(w->tMain->Bytes(), std::string("<divx>a</divx>"));
    QCOMPARE(w->tMain->SelectionStart(), 13L);
    // A blank typed in the name is not a rename; switched off, nothing follows.
    Keys(w->tMain, " ");
    QCOMPARE(w->tMain->Bytes(), std::string("<divx>a</divx >"));
    w->completion->RenamePairsAction()->trigger();
    w->tMain->LoadBytes("<div>a</div>");
    w->tMain->SetSelection(4, 0);
    Keys(w->tMain, "x");
    QCOMPARE(w->tMain->Bytes(), std::string("<divx>a</div>"));
    w->completion->RenamePairsAction()->trigger();
  }

  // The sample page's table from an empty page, each tag, attribute and
  // listed value chosen from the lists; only the texts and free values typed.
  void writesTheSamplePagesTable() {
    auto w = Start();
    QVERIFY(w);
    const QString keys = QStringLiteral(
        "<ta\t bo\t1`~ cellp\t4`~ cells\t0`~ wi\t80%`~>\n"
        "<tr\t>\n"
        "<td\t wi\t120`~ bg\t#E0E8F0`~><b\t>Colour</\t~~~~~\n"
        "<td\t><fo\t co\t#1F4E9A`~ si\t4`~>Pick a colour for bgcolor.</\t~~~~~\n"
        "~~~~~\n"
        "<tr\t>\n"
        "<td\t no\t>Link~~~~~\n"
        "<td\t><a\t hr\thttps://example.org/`~ ta\t_blank`~>Open an example</\t~~~~~\n"
        "~~~~~\n"
        "<tr\t>\n"
        "<td\t>Image~~~~~\n"
        "<td\t><im\t sr\tpicture.png`~ al\tA picture`~ wi\t64`~ he\t64`~>~~~~~\n"
        "~~~~~\n");
    Keys(w->tMain, keys);
    const std::string expected =
        "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\" width=\"80%\">\r\n"
        "<tr>\r\n"
        "<td width=\"120\" bgcolor=\"#E0E8F0\"><b>Colour</b></td>\r\n"
        "<td><font color=\"#1F4E9A\" size=\"4\">Pick a colour for bgcolor.</font></td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td nowrap>Link</td>\r\n"
        "<td><a href=\"https://example.org/\" target=\"_blank\">Open an example</a></td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td>Image</td>\r\n"
        "<td><img src=\"picture.png\" alt=\"A picture\" width=\"64\" height=\"64\"></td>\r\n"
        "</tr>\r\n"
        "</table>";
    QCOMPARE(QString::fromStdString(w->tMain->Bytes()), QString::fromStdString(expected));
  }
};

QTEST_MAIN(CompletionPopupTest)
#include "CompletionPopupTest.moc"
