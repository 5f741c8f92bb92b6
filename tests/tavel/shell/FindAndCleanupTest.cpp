// The main window's find bar and its Debug menu clean-up commands, driven
// through their menu items and keys as a user drives them.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "html/CodePage.h"
#include "platform/ScriptedPrompts.h"
#include "tavel/shell/AppPaths.h"
#include "tavel/shell/FindBar.h"
#include "tavel/shell/MainWindow.h"
#include "tavel/shell/SourceEditorWidget.h"
#include "widgets/EditActions.h"

using platform::MessageAnswer;
using tavel::MainWindow;

namespace {

// A CR-only page holding every trap of the clean-up commands: "--" inside
// a remark, remarks and ">" inside quoted values, a conditional comment,
// script content, a declaration, a processing instruction and a remark
// that is never closed.
const std::string kTrapPage =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r"
    "<?XML VERSION=\"1.0\"?>\r"
    "<HTML><!-- a -- b -->\r"
    "<BODY BGCOLOR=\"#FFFFFF\">\r"
    "<A HREF=\"X.HTM\" TITLE=\"<!-- no remark -->\">Go</A>\r"
    "<IMG SRC=\"A.GIF\" ALT=\"a>B\">\r"
    "<!--[if IE]><P>Old</P><![endif]-->\r"
    "<SCRIPT>var s = \"<!-- keep -->\"; if (a<B) {}</SCRIPT>\r"
    "<P CLASS=Intro>Text</P>\r"
    "<!-- open </BODY></HTML>";

std::string Replaced(std::string text, std::initializer_list<std::pair<const char*, const char*>> edits) {
  for (const auto& [from, to] : edits) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return "missing: " + std::string(from);
    text.replace(at, std::strlen(from), to);
  }
  return text;
}

}  // namespace

class FindAndCleanupTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> Start(const std::string& page) {
    const std::string path = dir_.filePath("page.htm").toStdString();
    std::ofstream(path, std::ios::binary) << page;
    auto window = std::make_unique<MainWindow>(prompts_);
    const auto program = tavel::MakeProgramPathRecord(TAVELLINE_FIXTURES "/window-tools/tavel", "");
    if (!window->Load("tavel " + path, program)) return nullptr;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    return window;
  }

  // Types text into the find bar's box and presses Enter there.
  static void FindByEnter(MainWindow* w, const QString& text) {
    w->findBar->findText->setText(text);
    QTest::keyClick(w->findBar->findText, Qt::Key_Return);
  }

  static std::pair<long, long> Selection(MainWindow* w) {
    return {w->tMain->SelectionStart(), w->tMain->SelectionLength()};
  }

  platform::ScriptedPrompts prompts_;
  QTemporaryDir dir_;

 private slots:
  void init() { prompts_.Clear(); }

  void cleanup() {
    QCOMPARE(prompts_.unexpected(), 0);
    QVERIFY(prompts_.AllAnswersUsed());
  }

  void theCommandsKeepTheirCaptionsAndKeys() {
    auto w = Start("");
    QVERIFY(w);
    const auto& m = w->menus;
    const std::tuple<QAction*, QString, QKeySequence> items[] = {
        {m.mEMenu[0], "&Find...", QKeySequence(Qt::SHIFT | Qt::Key_F3)},
        {m.mEMenu[1], "&Find next", QKeySequence(Qt::Key_F3)},
        {m.mEMenu[3], "&Replace...", QKeySequence(Qt::Key_F4)},
        {m.mDMenu[3], "Remove &remarks", QKeySequence(Qt::Key_F11)},
        {m.mDMenu[4], "Lowercase &tags", QKeySequence(Qt::Key_F12)},
        {m.mDMenu[5], "Lowercase tag &parameters", QKeySequence()},
    };
    for (const auto& [action, caption, key] : items) {
      QCOMPARE(action->text(), caption);
      QCOMPARE(action->shortcut(), key);
      QVERIFY(action->isEnabled());
    }
  }

  void findOpensTheBarAndEnterFindsWithTheOptions_data() {
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("starts");  // successive matches from the start, F3 after the first
    //                          0     6    11    17        27
    const QString page = "Alpha beta ALPHA alphabet\r\nalpha";
    QTest::newRow("plain") << false << false << false << "alpha" << QList<int>{0, 11, 17, 27, 0};
    QTest::newRow("match case") << true << false << false << "alpha" << QList<int>{17, 27, 17};
    QTest::newRow("whole word") << false << true << false << "alpha" << QList<int>{0, 11, 27, 0};
    QTest::newRow("both") << true << true << false << "alpha" << QList<int>{27, 27};
    QTest::newRow("regular expression") << false << false << true << "a[lp]+ha[b ]" << QList<int>{0, 11, 17, 0};
  }

  void findOpensTheBarAndEnterFindsWithTheOptions() {
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(bool, regex);
    QFETCH(QString, text);
    QFETCH(QList<int>, starts);
    auto w = Start("Alpha beta ALPHA alphabet\r\nalpha");
    QVERIFY(w);
    QTest::keyClick(w->tMain, Qt::Key_F3, Qt::ShiftModifier);
    QVERIFY(w->findBar->isVisible());
    QCOMPARE(QApplication::focusWidget(), w->findBar->findText);
    QVERIFY(!w->findBar->replaceText->isVisible());
    w->findBar->matchCase->setChecked(matchCase);
    w->findBar->wholeWord->setChecked(wholeWord);
    w->findBar->regularExpression->setChecked(regex);
    FindByEnter(w.get(), text);
    QCOMPARE(w->tMain->SelectionStart(), long(starts[0]));
    w->tMain->setFocus();
    for (int i = 1; i < starts.size(); ++i) {
      QTest::keyClick(w->tMain, Qt::Key_F3);
      QCOMPARE(w->tMain->SelectionStart(), long(starts[i]));
    }
    QVERIFY(prompts_.messages().empty());
    QVERIFY(!w->Modified());
  }

  void backwardsWrapAndNoMatchAreSaidInTheBar() {
    auto w = Start("one two one two");
    QVERIFY(w);
    w->findBar->Open(false);
    w->findBar->backwards->setChecked(true);
    w->tMain->SetSelection(15, 0);
    FindByEnter(w.get(), "two");
    QCOMPARE(Selection(w.get()), std::make_pair(12L, 3L));
    w->findBar->FindNext();
    QCOMPARE(Selection(w.get()), std::make_pair(4L, 3L));
    w->findBar->FindNext();  // wraps to the end
    QCOMPARE(Selection(w.get()), std::make_pair(12L, 3L));
    QVERIFY(w->findBar->status->text().contains("Wrapped"));

    w->findBar->wrapAround->setChecked(false);
    w->tMain->SetSelection(2, 0);
    w->findBar->FindNext();
    QCOMPARE(Selection(w.get()), std::make_pair(2L, 0L));  // nothing before: the selection stays
    QCOMPARE(w->findBar->status->text(), QStringLiteral("No match"));
    FindByEnter(w.get(), "three");
    QCOMPARE(w->findBar->status->text(), QStringLiteral("No match"));
    QVERIFY(prompts_.messages().empty());  // never a modal box
  }

  void aLongSearchLetsTheWindowGoOn() {
    std::string page;
    for (int line = 0; line < 160'000; ++line) page += std::string(98, 'x') + "\r\n";
    page += "needle";
    auto w = Start(page);
    QVERIFY(w);
    w->findBar->Open(false);
    QSignalSpy finished(w->findBar, &tavel::FindBar::SearchFinished);
    w->findBar->regularExpression->setChecked(true);
    FindByEnter(w.get(), "ne+dle");
    QVERIFY(w->findBar->Searching());  // it goes on after Enter has returned
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(w->tMain->SelectionStart(), long(page.size() - 6));
  }

  void replaceAndReplaceAllAreUndoneInOneStep() {
    const std::string page = "<B>one</B> <b>two</b>\r\n<B>three</B>";
    auto w = Start(page);
    QVERIFY(w);
    QTest::keyClick(w->tMain, Qt::Key_F4);
    QVERIFY(w->findBar->replaceText->isVisible());
    w->findBar->regularExpression->setChecked(true);
    w->findBar->matchCase->setChecked(true);
    w->findBar->findText->setText("<(/?)B>");
    w->findBar->replaceText->setText("<\\1strong>");

    w->findBar->FindNext();
    QCOMPARE(Selection(w.get()), std::make_pair(0L, 3L));
    w->findBar->ReplaceOne();  // replaces the match and selects the next one
    QCOMPARE(w->tMain->Bytes(), std::string("<strong>one</B> <b>two</b>\r\n<B>three</B>"));
    QCOMPARE(Selection(w.get()), std::make_pair(11L, 4L));

    QCOMPARE(w->findBar->ReplaceAll(), 3);
    QCOMPARE(w->tMain->Bytes(), std::string("<strong>one</strong> <b>two</b>\r\n<strong>three</strong>"));
    QCOMPARE(w->findBar->status->text(), QStringLiteral("3 replaced"));
    w->tMain->undo();
    QCOMPARE(w->tMain->Bytes(), std::string("<strong>one</B> <b>two</b>\r\n<B>three</B>"));
    w->tMain->undo();
    QCOMPARE(w->tMain->Bytes(), page);

    // An empty match replaces once per place and ends.
    w->findBar->findText->setText("^");
    w->findBar->replaceText->setText("> ");
    QCOMPARE(w->findBar->ReplaceAll(), 2);
    QCOMPARE(w->tMain->Bytes(), "> " + Replaced(page, {{"\r\n", "\r\n> "}}));
    QVERIFY(prompts_.messages().empty());
  }

  void findFoldsTheCaseOfEveryLetterInBothEncodings_data() {
    QTest::addColumn<bool>("western");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("starts");  // in the UTF-8 page; a Western page has one byte per letter
    QTest::newRow("utf-8") << false << false << "ärger" << QList<int>{0, 16};
    QTest::newRow("western") << true << false << "ärger" << QList<int>{0, 14};
    QTest::newRow("utf-8 upper") << false << false << "ÜBER" << QList<int>{7, 23};
    QTest::newRow("western upper") << true << false << "ÜBER" << QList<int>{6, 20};
    QTest::newRow("utf-8 whole word") << false << true << "ber" << QList<int>{29};
    QTest::newRow("western whole word") << true << true << "ber" << QList<int>{25};
  }

  void findFoldsTheCaseOfEveryLetterInBothEncodings() {
    QFETCH(bool, western);
    QFETCH(bool, wholeWord);
    QFETCH(QString, text);
    QFETCH(QList<int>, starts);
    const std::string utf8 = "Ärger Übermut ärger über ber";
    const std::string page = western ? html::Utf8ToAnsi(utf8) : utf8;
    auto w = Start(page);
    QVERIFY(w);
    QCOMPARE(w->tMain->DocumentEncoding(), western ? html::Encoding::Western : html::Encoding::Utf8);
    w->findBar->Open(false);
    w->findBar->wholeWord->setChecked(wholeWord);
    QList<int> found;
    FindByEnter(w.get(), text);
    while (w->tMain->SelectionLength() > 0 && !found.contains(w->tMain->SelectionStart())) {
      found.append(w->tMain->SelectionStart());
      w->findBar->FindNext();
    }
    QCOMPARE(found, starts);
  }

  void replaceWritesWhatAWesternPageCannotHoldAsReferences() {
    const std::string page = html::Utf8ToAnsi("Äpfel und Birnen, Birnen");
    auto w = Start(page);
    QVERIFY(w);
    QCOMPARE(w->tMain->DocumentEncoding(), html::Encoding::Western);
    w->findBar->Open(true);
    w->findBar->findText->setText("birnen");
    w->findBar->replaceText->setText(QString::fromUtf8("€日Birnen"));
    w->findBar->FindNext();
    w->findBar->ReplaceOne();
    QCOMPARE(w->tMain->Bytes(), html::Utf8ToAnsi("Äpfel und €") + "&#26085;Birnen, Birnen");
    QCOMPARE(w->findBar->ReplaceAll(), 2);
    QCOMPARE(w->tMain->Bytes(), html::Utf8ToAnsi("Äpfel und €") + "&#26085;" + html::Utf8ToAnsi("€") +
                                    "&#26085;Birnen, " + html::Utf8ToAnsi("€") + "&#26085;Birnen");
    QCOMPARE(w->findBar->status->text(), QStringLiteral("2 replaced"));
  }

  void noMessageOfTheBarChangesTheWindowsSize() {
    auto w = Start(html::Utf8ToAnsi("Äpfel und Birnen"));
    QVERIFY(w);
    w->findBar->Open(true);
    w->resize(w->minimumSizeHint());
    QTest::qWait(50);
    const QSize size = w->size();
    const QSize minimum = w->minimumSizeHint();
    // A find text the page cannot hold, and a pattern the editor cannot read.
    FindByEnter(w.get(), QString::fromUtf8("日本語のテキスト"));
    QVERIFY(w->findBar->status->text().contains("cannot hold"));
    QCOMPARE(w->findBar->status->toolTip(), w->findBar->status->text());
    QTest::qWait(50);
    QCOMPARE(w->size(), size);
    QCOMPARE(w->minimumSizeHint(), minimum);
    w->findBar->regularExpression->setChecked(true);
    FindByEnter(w.get(), "a\\");
    QTest::qWait(50);
    QCOMPARE(w->size(), size);
    QCOMPARE(w->minimumSizeHint(), minimum);
  }

  void undoKeysActOnTheSourceWhereverTheFocusIs() {
    const std::string page = "one two one";
    auto w = Start(page);
    QVERIFY(w);
    const widgets::EditActions* edit = w->editActions;
    // The usual keys, as no other item of the menus has them.
    QCOMPARE(edit->undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(edit->redo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(edit->cut->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    QCOMPARE(edit->copy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    QCOMPARE(edit->paste->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
    QCOMPARE(w->menus.mEM->actions().first(), edit->undo);
    QCOMPARE(w->menus.mTMenu[14]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));  // still the link tag

    QTest::keyClick(w->tMain, Qt::Key_F4);
    w->findBar->findText->setText("one");
    w->findBar->replaceText->setText("1");
    QTest::mouseClick(w->findBar->replaceAllButton, Qt::LeftButton);
    QCOMPARE(w->tMain->Bytes(), std::string("1 two 1"));
    w->findBar->replaceText->setFocus();
    QTest::keyClick(w->findBar->replaceText, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->tMain->Bytes(), page);
    QCOMPARE(w->findBar->replaceText->text(), QStringLiteral("1"));
    w->findBar->findText->setFocus();
    QTest::keyClick(w->findBar->findText, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w->tMain->Bytes(), std::string("1 two 1"));
    QVERIFY(w->Modified());

    // The menu's items act on the source too; the keys of cut, copy and
    // paste in the source are the items'.
    w->tMain->setFocus();
    w->tMain->SetSelection(2, 3);
    QTest::keyClick(w->tMain, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(w->tMain->Bytes(), std::string("1  1"));
    w->tMain->SetSelection(0, 0);
    QTest::keyClick(w->tMain, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->tMain->Bytes(), std::string("two1  1"));
    w->tMain->SetSelection(3, 1);
    edit->copy->trigger();
    w->tMain->SetSelection(4, 0);
    w->findBar->findText->setFocus();
    edit->paste->trigger();
    QCOMPARE(w->tMain->Bytes(), std::string("two11  1"));
    w->findBar->findText->clear();
    QTest::keyClick(w->findBar->findText, Qt::Key_V, Qt::ControlModifier);  // a line of text keeps its paste key
    QCOMPARE(w->findBar->findText->text(), QStringLiteral("1"));
    edit->undo->trigger();
    QCOMPARE(w->tMain->Bytes(), std::string("two1  1"));
  }

  void cleanupCommandsLeaveEveryTrapAlone_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<std::string>("expected");
    QTest::addColumn<std::string>("report");
    QTest::newRow("F11 remove remarks") << 3 << Replaced(kTrapPage, {{"<!-- a -- b -->", ""}})
                                        << std::string("1 remarks removed");
    QTest::newRow("F12 lowercase tags")
        << 4
        << Replaced(kTrapPage, {{"<HTML>", "<html>"}, {"<BODY", "<body"}, {"<A ", "<a "}, {"</A>", "</a>"},
                                {"<IMG", "<img"}, {"<SCRIPT>", "<script>"}, {"</SCRIPT>", "</script>"},
                                {"<P CLASS", "<p CLASS"}, {"Text</P>", "Text</p>"}})
        << std::string("9 tag names lowercased");
    QTest::newRow("lowercase tag parameters")
        << 5
        << Replaced(kTrapPage, {{"BGCOLOR", "bgcolor"}, {"HREF", "href"}, {"TITLE", "title"}, {"SRC", "src"},
                                {"ALT", "alt"}, {"CLASS", "class"}})
        << std::string("6 tag parameters lowercased");
  }

  void cleanupCommandsLeaveEveryTrapAlone() {
    QFETCH(int, item);
    QFETCH(std::string, expected);
    QFETCH(std::string, report);
    auto w = Start(kTrapPage);
    QVERIFY(w);
    w->tMain->SetSelection(60, 0);
    prompts_.QueueAnswer(MessageAnswer::Ok);
    if (const QKeySequence key = w->menus.mDMenu[item]->shortcut(); !key.isEmpty()) {
      QTest::keyClick(w->tMain, key[0].key(), key[0].keyboardModifiers());
    } else {
      w->menus.mDMenu[item]->trigger();
    }
    QCOMPARE(w->tMain->Bytes(), expected);
    QCOMPARE(prompts_.messages().size(), std::size_t{1});
    QCOMPARE(prompts_.messages()[0].title, std::string("Debug"));
    QCOMPARE(prompts_.messages()[0].text, report);
    QCOMPARE(w->tMain->SelectionStart(), 60L);
    QVERIFY(w->Modified());
    w->tMain->undo();
    QCOMPARE(w->tMain->Bytes(), kTrapPage);

    // Once more on the result: nothing left to change, and the page is not touched.
    w->tMain->redo();
    prompts_.QueueAnswer(MessageAnswer::Ok);
    w->menus.mDMenu[item]->trigger();
    QCOMPARE(w->tMain->Bytes(), expected);
    QVERIFY(prompts_.messages()[1].text.starts_with("0 "));
    w->tMain->undo();
    QCOMPARE(w->tMain->Bytes(), kTrapPage);
  }
};

QTEST_MAIN(FindAndCleanupTest)
#include "FindAndCleanupTest.moc"
