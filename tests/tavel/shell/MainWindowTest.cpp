// The main window driven as a user drives it: start-up paths, menus and
// shortcuts, the refresh timer, the modified state and byte-exact loading.

#include <QAction>
#include <QClipboard>
#include <QMimeData>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/DesktopEntries.h"
#include "platform/CommandLine.h"
#include "widgets/EncodingMenu.h"
#include "platform/ScriptedPrompts.h"
#include "tavel/inspector/InspectorPanel.h"
#include "tavel/about/AboutWindow.h"
#include "tavel/about/VersionLine.h"

#include <QApplication>
#include <QLabel>
#include "tavel/shell/AppPaths.h"
#include "tavel/resources/StringTable.h"
#include "tavel/shell/MainWindow.h"
#include "tavel/shell/FindBar.h"
#include "tavel/shell/SourceEditorWidget.h"

using platform::MessageAnswer;
using platform::MessageIcon;
using tavel::MainWindow;

namespace {

const std::string kFixtureFolder = TAVELLINE_FIXTURES "/window/";

tavel::ProgramPathRecord FixtureProgram() {
  return tavel::MakeProgramPathRecord(kFixtureFolder + "tavel", "");
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Types text as key presses that carry it, the way a keyboard layout or an
// input method hands characters to the text area.
void TypeText(QWidget* target, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
  }
}

std::string AllBytesWithMixedLineEnds() {
  std::string bytes = "crlf\r\nlf only\ncr only\rlast\r\n";
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  bytes += "\n\r\r\n\n";
  return bytes;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // A started, shown and active window over the fixture definitions.
  std::unique_ptr<MainWindow> Start(const std::string& commandLine = "tavel") {
    auto window = std::make_unique<MainWindow>(prompts_);
    if (!window->Load(commandLine, FixtureProgram())) return nullptr;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    // The window opens with the caret in the source.
    if (QApplication::focusWidget() != window->tMain) return nullptr;
    return window;
  }

  // The desktop's "Open with" entry of the verb, in the test's own data folder.
  std::string EntryPath() const { return applications_ + "/tavelline-open-with.desktop"; }

  platform::ScriptedPrompts prompts_;
  QTemporaryDir dir_;
  std::string applications_;

 private slots:
  // The registration command writes where the desktop looks; keep it out of
  // the real home folder.
  void initTestCase() {
    const QString dataHome = dir_.filePath("data-home");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    applications_ = dataHome.toStdString() + "/applications";
  }

  void init() {
    prompts_.Clear();
    QDir(QString::fromStdString(applications_)).removeRecursively();
  }

  void cleanup() {
    QCOMPARE(prompts_.unexpected(), 0);
    QVERIFY(prompts_.AllAnswersUsed());
  }

  void startsEmptyWithTheDesignedMenus() {
    auto w = Start();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Tavelline HTML Editor"));
    QVERIFY(w->tMain->Bytes().empty());
    QCOMPARE(w->CurrentFile(), std::string());
    QVERIFY(!w->Modified());
    QCOMPARE(w->Definitions().TagDefCount(), 6u);

    const auto& m = w->menus;
    const QList<QAction*> bar = w->menuBar()->actions();
    QStringList titles;
    for (QAction* a : bar) titles << a->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Debug", "&Insert", "I&nfo"}));
    QCOMPARE(m.mFMenu[4]->text(), QStringLiteral("&Save"));
    QCOMPARE(m.mFMenu[4]->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(m.mDMenu[8]->text(), QStringLiteral("Standart &arrange"));
    QCOMPARE(m.mDMenu[8]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F6));
    QCOMPARE(m.mTMenu[15]->text(), QStringLiteral("<img> (&graphic)"));
    QVERIFY(m.mFMenu[3]->isSeparator() && m.mTMenu[7]->isSeparator() && m.mDMenu[6]->isSeparator());
    QCOMPARE(m.mTMenu[13]->menu(), m.mInsFontSub);
    QCOMPARE(m.mInsFontSubMenu[3]->text(), QStringLiteral("<u> (underline)"));
    QCOMPARE(m.mInsFrameSubMenu[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));

    for (QAction* a : {m.mFMenu[2], m.mFMenu[4]}) {
      QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    }
    QVERIFY(m.mEMenu[5]->isEnabled() && m.mFMenu[9]->isEnabled());
    QCOMPARE(m.mDNewMenu.front()->text(), QStringLiteral("&Empty document"));
    QCOMPARE(m.mDNewMenu.back()->text(), QStringLiteral("&Refresh"));

    QCOMPARE(w->panel->eButton[2]->text(), QStringLiteral("&Apply"));
    QCOMPARE(w->panel->eButton[3]->text(), QStringLiteral("&Remove"));
    QCOMPARE(w->panel->eButton[1]->text(), QStringLiteral("&Clear"));
    QVERIFY(!w->panel->eButton[0]->isEnabled());
  }

  void shortcutsFireTheirItems_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("item");
    QTest::newRow("Ctrl+A link") << (Qt::CTRL | Qt::Key_A) << "<a> (link)";
    QTest::newRow("Ctrl+F font") << (Qt::CTRL | Qt::Key_F) << "<font>";
    QTest::newRow("Ctrl+S frameset") << (Qt::CTRL | Qt::Key_S) << "<frameset>";
    QTest::newRow("Ctrl+T table") << (Qt::CTRL | Qt::Key_T) << "<table>";
    QTest::newRow("Ctrl+D cell") << (Qt::CTRL | Qt::Key_D) << "<td> (cell)";
    QTest::newRow("Ctrl+U underline") << (Qt::CTRL | Qt::Key_U) << "<u> (underline)";
    QTest::newRow("Ctrl+E frame") << (Qt::CTRL | Qt::Key_E) << "<frame>";
    QTest::newRow("Ctrl+Q complete") << (Qt::CTRL | Qt::Key_Q) << "&Complete last tag";
    QTest::newRow("F2 text view") << QKeyCombination(Qt::Key_F2) << "Edit as &text...";
    QTest::newRow("F8 check") << QKeyCombination(Qt::Key_F8) << "Ch&eck";
    QTest::newRow("Shift+F8 compact") << (Qt::SHIFT | Qt::Key_F8) << "&Compact arrange";
  }

  void shortcutsFireTheirItems() {
    QFETCH(QKeyCombination, key);
    QFETCH(QString, item);
    auto w = Start();
    QVERIFY(w);
    QAction* target = nullptr;
    for (QAction* a : w->menus.ShortcutActions()) {
      if (a->text() == item) target = a;
    }
    QVERIFY(target);
    QSignalSpy fired(target, &QAction::triggered);
    QTest::keyClick(w->tMain, key.key(), key.keyboardModifiers());
    QCOMPARE(fired.count(), 1);
  }

  void ctrlADoesNotSelectAllNorTouchTheSelection() {
    const std::string page = dir_.filePath("select.htm").toStdString();
    WriteFile(page, "<p>one</p>\r\n<p>two</p>\r\n");
    auto w = Start("tavel " + page);
    QVERIFY(w);
    w->tMain->SetSelection(3, 3);
    QTest::keyClick(w->tMain, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w->tMain->Bytes(), std::string("<p>one</p>\r\n<p>two</p>\r\n"));
    QCOMPARE(w->tMain->SelectionStart(), 3L);
    QCOMPARE(w->tMain->SelectionLength(), 3L);
    QVERIFY(!w->Modified());
  }

  void insertCommandsPutTheTagAtTheCaret() {
    auto w = Start();
    QVERIFY(w);
    QTest::keyClick(w->tMain, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(w->tMain->Bytes(), std::string("<p>"));
    QCOMPARE(w->tMain->SelectionStart(), 2L);  // before the ">", ready for attributes
    QTest::keyClick(w->tMain, Qt::Key_T, Qt::ControlModifier);  // caret inside <p>: goes behind it
    QCOMPARE(w->tMain->Bytes(), std::string("<p><table border=1>"));
    QCOMPARE(w->tMain->SelectionStart(), 18L);
    w->menus.mInsHeadSubMenu[0]->trigger();
    QCOMPARE(w->tMain->Bytes(), std::string("<p><table border=1><meta name=\"Generator\" content=\"Tavelline\">"));
    w->tMain->undo();  // each insertion is one undo step
    QCOMPARE(w->tMain->Bytes(), std::string("<p><table border=1>"));
  }

  void completeLastTagClosesTheInnermostElement() {
    const std::string page = dir_.filePath("complete.htm").toStdString();
    WriteFile(page, "<table><tr><TD class=x>abc");
    auto w = Start("tavel " + page);
    QVERIFY(w);
    w->tMain->SetSelection(26, 0);
    QTest::keyClick(w->tMain, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(w->tMain->Bytes(), std::string("<table><tr><TD class=x>abc</TD>"));
    QCOMPARE(w->tMain->SelectionStart(), 31L);
    w->CompleteLastTag();  // tr is not tracked here: table is next
    QCOMPARE(w->tMain->Bytes(), std::string("<table><tr><TD class=x>abc</TD></table>"));
    w->CompleteLastTag();  // nothing open any more
    QCOMPARE(w->tMain->Bytes(), std::string("<table><tr><TD class=x>abc</TD></table>"));
  }

  // On a page many checkpoints long, the listed path stays what a scan of
  // the whole text gives after every kind of edit, however far from the
  // caret: typed, replaced far before it, cut across kept states, undone,
  // the whole text written back. Between the edits the window is idle and
  // scans on to the page's end.
  void elementPathFollowsEdits() {
    const std::string page = dir_.filePath("path.htm").toStdString();
    std::string bytes = "<table>";
    for (int i = 0; i < 3000; ++i) bytes += "<table><td>x</td></table>\r\n";
    WriteFile(page, bytes + "<p>x<td>");
    auto w = Start("tavel " + page);
    QVERIFY(w);
    const auto shownIsWholeTextPath = [&] {
      w->RefreshTagInspector(false, false);
      const std::string text = w->tMain->Bytes();
      const tavel::ElementScan path =
          tavel::ElementPathBeforeCaret(text, w->tMain->SelectionStart(), w->Definitions().CheckFinishTags);
      QStringList expected;
      for (const tavel::ElementEntry& entry : path.entries) expected << QString::fromStdString(entry.text);
      QStringList shown;
      for (int row = 0; row < w->panel->OPX->count(); ++row) shown << w->panel->OPX->item(row)->text();
      const bool same = shown == expected && w->panel->OPX->currentRow() == path.selectedRow;
      QTest::qWait(20);
      return same;
    };
    const auto end = [&] { w->tMain->SetSelection(static_cast<long>(w->tMain->Bytes().size()), 0); };
    end();
    QVERIFY(shownIsWholeTextPath());
    TypeText(w->tMain, "<p>");
    QVERIFY(shownIsWholeTextPath());
    w->tMain->ReplaceRange(7, 0, "<p>");  // an element opened far before the caret
    end();
    QVERIFY(shownIsWholeTextPath());
    w->tMain->ReplaceRange(20, 40000, "");  // a cut across several kept states
    end();
    QVERIFY(shownIsWholeTextPath());
    w->tMain->undo();
    end();
    QVERIFY(shownIsWholeTextPath());
    QTest::keyClick(w->tMain, Qt::Key_F8);  // the whole text written back
    w->tMain->ReplaceRange(0, 7, "");
    end();
    QVERIFY(shownIsWholeTextPath());
  }

  void checkAndFixInsertsEndTagsAndReportsThem() {
    const std::string page = dir_.filePath("fix.htm").toStdString();
    WriteFile(page, "<table><td>a<td>b</table>");
    auto w = Start("tavel " + page);
    QVERIFY(w);
    w->tMain->SetSelection(8, 0);
    QTest::keyClick(w->tMain, Qt::Key_F8);  // the check alone changes nothing but the list
    QCOMPARE(w->tMain->Bytes(), std::string("<table><td>a<td>b</table>"));
    QCOMPARE(w->panel->OPX->count(), 4);
    QVERIFY(prompts_.messages().empty());

    prompts_.QueueAnswer(MessageAnswer::Ok);
    QTest::keyClick(w->tMain, Qt::Key_F9);
    QCOMPARE(w->tMain->Bytes(), std::string("<table><td>a</td><td>b</td></table>"));
    QCOMPARE(prompts_.messages().size(), std::size_t{1});
    QCOMPARE(prompts_.messages()[0].title, std::string("Debug"));
    QCOMPARE(prompts_.messages()[0].text, std::string("2 fixes"));
    QCOMPARE(prompts_.messages()[0].icon, MessageIcon::None);
    QCOMPARE(w->tMain->SelectionStart(), 8L);  // the caret stays where it was
    QCOMPARE(w->CurTagName, std::string("td"));  // and the inspector shows its tag again
    QVERIFY(w->Modified());

    QTest::keyClick(w->tMain, Qt::Key_F9);  // nothing left to fix: no box
    QCOMPARE(prompts_.messages().size(), std::size_t{1});
  }

  void checkPastTheNestingCapSaysSoAndInsertsNothing() {
    std::string deep;
    for (int i = 0; i < 65536; ++i) deep += "<td>";
    deep += "x";
    for (int i = 0; i < 65536; ++i) deep += "</td>";
    const std::string page = dir_.filePath("deep.htm").toStdString();
    WriteFile(page, deep);
    auto w = Start("tavel " + page);
    QVERIFY(w);
    for (const auto key : {Qt::Key_F8, Qt::Key_F9}) {
      prompts_.QueueAnswer(MessageAnswer::Ok);
      QTest::keyClick(w->tMain, key);
      QVERIFY(w->tMain->Bytes() == deep);
      QCOMPARE(prompts_.messages().back().text, std::string(tavel::ResourceText(362)));
    }
    QCOMPARE(prompts_.messages().size(), std::size_t{2});
  }

  void arrangeStylesReindentTheWholeSourceAsOneEdit() {
    const std::string page = dir_.filePath("arrange.htm").toStdString();
    const std::string original = "<table><td>a\nb</td></table>";
    WriteFile(page, original);
    auto w = Start("tavel " + page);
    QVERIFY(w);
    w->tMain->SetSelection(10, 0);
    QTest::keyClick(w->tMain, Qt::Key_F6, Qt::ShiftModifier);  // Standard
    QCOMPARE(w->tMain->Bytes(), std::string("<table>\r\n\t<td>a b</td>\r\n\t</table>\r\n"));
    QCOMPARE(w->tMain->SelectionStart(), 0L);
    QVERIFY(w->Modified());
    QTest::keyClick(w->tMain, Qt::Key_F8, Qt::ShiftModifier);  // Compact
    QCOMPARE(w->tMain->Bytes(), std::string("<table><td>a b</td></table>\r\n"));
    w->tMain->undo();
    w->tMain->undo();
    QCOMPARE(w->tMain->Bytes(), original);
  }

  void aboutBoxDisablesTheWindowUntilItCloses() {
    auto w = Start();
    QVERIFY(w);
    w->menus.mIMenu->trigger();
    QVERIFY(w->frmInfo);
    QVERIFY(!w->isEnabled());
    QVERIFY(w->frmInfo->isVisible());
    QCOMPARE(w->frmInfo->eLabel[0]->text(), QString::fromStdString(tavel::VersionLine(
                                                 tavel::kVersionMajor, tavel::kVersionMinor, tavel::kVersionRevision)));
    QCOMPARE(w->frmInfo->eLabel[7]->text(), QString("Window test definitions"));
    QCOMPARE(w->frmInfo->eButton->text(), QString("&Close"));
    QTest::mouseClick(w->frmInfo->eButton, Qt::LeftButton);
    QTRY_VERIFY(!w->frmInfo);
    QVERIFY(w->isEnabled());

    w->menus.mIMenu->trigger();  // the close box does the same as the button
    QVERIFY(!w->isEnabled());
    w->frmInfo->close();
    QTRY_VERIFY(!w->frmInfo);
    QVERIFY(w->isEnabled());
  }

  void refreshFollows500msAfterTheLastKey() {
    auto w = Start();
    QVERIFY(w);
    QVERIFY(!w->eTimer->isActive());
    QCOMPARE(w->eTimer->interval(), 500);
    QCOMPARE(w->eTimer->timerType(), Qt::PreciseTimer);

    QElapsedTimer sinceLastKey;
    for (const char c : QByteArray("burst")) {
      QTest::keyClick(w->tMain, c);
      sinceLastKey.start();
      QVERIFY(w->eTimer->isActive());
      QCOMPARE(w->RefreshCount(), 0);
    }
    QSignalSpy refreshed(w.get(), &MainWindow::TagInspectorRefreshed);
    QVERIFY(refreshed.wait(3000));
    QVERIFY(sinceLastKey.elapsed() >= 495);
    QCOMPARE(w->RefreshCount(), 1);
    QVERIFY(!w->eTimer->isActive());  // one refresh per pause
  }

  void onlyALeftClickSchedulesARefresh() {
    auto w = Start();
    QVERIFY(w);
    QWidget* area = w->tMain->viewport();
    QTest::mouseClick(area, Qt::RightButton, {}, QPoint(20, 20));
    QTest::mouseClick(area, Qt::MiddleButton, {}, QPoint(20, 20));
    QVERIFY(!w->eTimer->isActive());
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(w->eTimer->isActive());
  }

  // Reload needs a file to read again: an untitled document never offers it,
  // not even through its shortcut, until it has been saved.
  void typingEnablesSaveAndReloadOnlyForADocumentWithAFile() {
    const std::string page = dir_.filePath("typed.htm").toStdString();
    WriteFile(page, "");
    auto w = Start("tavel " + page);
    QVERIFY(w);
    QTest::keyClick(w->tMain, 'x');
    QVERIFY(w->Modified());
    QVERIFY(w->menus.mFMenu[2]->isEnabled());
    QVERIFY(w->menus.mFMenu[4]->isEnabled());
    QCOMPARE(w->tMain->Bytes(), std::string("x"));

    auto untitled = Start();
    QVERIFY(untitled);
    QTest::keyClick(untitled->tMain, 'x');
    QVERIFY(untitled->menus.mFMenu[4]->isEnabled());
    QVERIFY(!untitled->menus.mFMenu[2]->isEnabled());
    QTest::keyClick(untitled->tMain, Qt::Key_F6);
    untitled->ReloadCommand();
    QVERIFY(prompts_.messages().empty());
    QCOMPARE(untitled->tMain->Bytes(), std::string("x"));
    prompts_.QueuePath(dir_.filePath("named.htm").toStdString());
    untitled->SaveCommand();
    QVERIFY(untitled->menus.mFMenu[2]->isEnabled());
  }

  // Only one file can be opened by a drop, so a drag of several is refused
  // while it is dragged (no accepting cursor), on the text and on the window.
  void aDragOfSeveralFilesIsRefusedBeforeTheDrop() {
    auto w = Start();
    QVERIFY(w);
    const QUrl a = QUrl::fromLocalFile(dir_.filePath("a.htm"));
    const QUrl b = QUrl::fromLocalFile(dir_.filePath("b.htm"));
    const std::pair<QList<QUrl>, bool> cases[] = {
        {{a}, true}, {{a, b}, false}, {{QUrl(QStringLiteral("https://example.org/x.htm"))}, false}, {{}, false}};
    for (QWidget* target : {static_cast<QWidget*>(w->tMain->viewport()), static_cast<QWidget*>(w.get())}) {
      for (const auto& [urls, accepted] : cases) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        enter.ignore();
        QApplication::sendEvent(target, &enter);
        QCOMPARE(enter.isAccepted(), accepted);
        if (target == w.get()) continue;
        QDragMoveEvent move(QPoint(12, 12), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        move.ignore();
        QApplication::sendEvent(target, &move);
        QCOMPARE(move.isAccepted(), accepted);
      }
    }
  }

  // A definition file without tags would leave the inspector empty for ever
  // without a word; it is reported once, and the program starts anyway.
  void definitionsWithoutTagsAreReportedOnceAndStartUpGoesOn() {
    const QString folder = dir_.filePath("notags/");
    QDir().mkpath(folder);
    const std::pair<const char*, std::string> files[] = {
        {"tavel.def", "[version]\r\nNo tags here\r\n[checkfinish]\r\np\r\n"},
        {"lf.def", "[tags]\nb|phrase|Bold\n"},  // LF line ends read as nothing
    };
    for (const auto& [name, content] : files) {
      prompts_.Clear();
      const std::string program = (folder + name).toStdString();
      WriteFile(program, content);
      const std::string base = program.substr(0, program.size() - 4);
      MainWindow w(prompts_);
      prompts_.QueueAnswer(MessageAnswer::Ok);
      QVERIFY(w.Load("tavel", tavel::MakeProgramPathRecord(base, "")));
      QCOMPARE(prompts_.messages().size(), 1u);
      QCOMPARE(prompts_.messages()[0].text,
               "The definition file holds no tags, so the tag inspector will show none:\r" + program);
      QVERIFY(prompts_.messages()[0].icon == MessageIcon::Exclamation);
    }
  }

  // The dialogs start where the document lies, and at home for a new one.
  void fileDialogsOpenInTheDocumentsFolder() {
    QDir().mkpath(dir_.filePath("site"));
    const std::string page = dir_.filePath("site/page.htm").toStdString();
    WriteFile(page, "p");
    auto w = Start();
    QVERIFY(w);
    prompts_.QueuePath("");
    w->LoadCommand();
    QCOMPARE(prompts_.dialogs().back().initialFolder, QDir::homePath().toStdString());
    QVERIFY(w->LoadDocument(page, false, 1));
    prompts_.QueuePath("");
    w->LoadCommand();
    QCOMPARE(prompts_.dialogs().back().initialFolder, dir_.filePath("site").toStdString());
    prompts_.QueuePath("");
    w->SaveAsCommand();
    QCOMPARE(prompts_.dialogs().back().initialFolder, dir_.filePath("site").toStdString());
  }

  // Loading, arranging and checking a page run with the busy cursor, and
  // the cursor is back to normal when they end or ask something.
  void longOperationsShowTheBusyCursor() {
    const std::string page = dir_.filePath("busy.htm").toStdString();
    WriteFile(page, "<p>a<p>b");
    auto w = Start();
    QVERIFY(w);
    QList<int> shapes;
    connect(w->tMain, &QsciScintilla::textChanged, this, [&shapes] {
      const QCursor* cursor = QApplication::overrideCursor();
      shapes << (cursor ? cursor->shape() : -1);
    });
    QVERIFY(w->LoadDocument(page, false, 1));
    w->menus.mDMenu[7]->trigger();  // arrange
    w->menus.mDMenu[0]->trigger();  // check
    QVERIFY(!shapes.isEmpty());
    for (int shape : shapes) QCOMPARE(shape, int(Qt::WaitCursor));
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // The fixes are reported with the normal cursor.
    struct CursorAtPrompt : platform::Prompts {
      int shape = -2;
      platform::MessageAnswer ShowMessage(const platform::MessageRequest&) override {
        const QCursor* cursor = QApplication::overrideCursor();
        shape = cursor ? cursor->shape() : -1;
        return platform::MessageAnswer::Ok;
      }
      std::string ShowFileDialog(const platform::FileDialogRequest&) override { return {}; }
    } prompts;
    MainWindow checked(prompts);
    QVERIFY(checked.Load("tavel " + page, FixtureProgram()));
    checked.tMain->LoadBytes("<td>a<td>b");
    checked.CheckAndFixCommand();
    QVERIFY(prompts.shape == -1 || prompts.shape == int(Qt::ArrowCursor));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void typedLineBreakIsCrLf() {
    auto w = Start();
    QVERIFY(w);
    QTest::keyClick(w->tMain, 'a');
    QTest::keyClick(w->tMain, Qt::Key_Return);
    QTest::keyClick(w->tMain, 'b');
    QCOMPARE(w->tMain->Bytes(), std::string("a\r\nb"));
  }

  void everyByteAndLineEndComesBackUnchanged() {
    const std::string bytes = AllBytesWithMixedLineEnds();
    const std::string page = dir_.filePath("all bytes.htm").toStdString();
    WriteFile(page, bytes);
    auto w = Start("tavel \"" + page + "\"");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString::fromStdString("Tavelline HTML Editor - " + page));
    QVERIFY(w->tMain->Bytes() == bytes);
    QVERIFY(!w->Modified());
    QVERIFY(!w->menus.mFMenu[2]->isEnabled() && !w->menus.mFMenu[4]->isEnabled());
    // Each line-end style breaks a line: crlf, lf only, cr only, last, ...
    QCOMPARE(w->tMain->text(1), QStringLiteral("lf only\n"));
    QCOMPARE(w->tMain->text(2), QStringLiteral("cr only\r"));

    const std::string copy = dir_.filePath("copy.htm").toStdString();
    QVERIFY(w->SaveDocument(copy));
    QVERIFY(ReadFile(copy) == bytes);
    QCOMPARE(w->CurrentFile(), copy);
  }

  void missingDefinitionsEndStartUp() {
    MainWindow w(prompts_);
    prompts_.QueueAnswer(MessageAnswer::Ok);
    const std::string folder = dir_.filePath("nowhere/").toStdString();
    QVERIFY(!w.Load("tavel", tavel::MakeProgramPathRecord(folder + "tavel", "")));
    QCOMPARE(prompts_.messages().size(), 1u);
    const auto& box = prompts_.messages()[0];
    QCOMPARE(box.title, std::string("Error"));
    QCOMPARE(box.text, "Mussing or incorrect definition file:\r" + folder + "tavel.def");
    QVERIFY(box.icon == MessageIcon::Critical);
    QVERIFY(!w.isVisible());
  }

  void unreadableDocumentIsReportedAndStartUpGoesOn() {
    prompts_.QueueAnswer(MessageAnswer::Ok);
    const std::string missing = dir_.filePath("a.htm\" \"b.htm").toStdString();
    auto w = Start("tavel \"" + missing + "\"");
    QVERIFY(w);
    QCOMPARE(prompts_.messages().size(), 1u);
    QCOMPARE(prompts_.messages()[0].title, std::string("Load error"));
    QCOMPARE(prompts_.messages()[0].text, "Error loading file:\r" + missing + "\rNo such file or directory");
    QVERIFY(prompts_.messages()[0].icon == MessageIcon::None);
    QCOMPARE(w->windowTitle(), QStringLiteral("Tavelline HTML Editor"));
    QVERIFY(w->tMain->Bytes().empty());
  }

  void malformedArgumentEndsStartUp() {
    MainWindow w(prompts_);
    prompts_.QueueAnswer(MessageAnswer::Ok);
    QVERIFY(!w.Load("tavel \"", FixtureProgram()));
    QCOMPARE(prompts_.messages().size(), 1u);
    QCOMPARE(prompts_.messages()[0].text, std::string("Error loading file:\r\""));
    QCOMPARE(prompts_.messages()[0].title, std::string("Load error"));
  }

  void closingWithChangesAsksAndCancelKeepsTheWindow() {
    auto w = Start();
    QVERIFY(w);
    QTest::keyClick(w->tMain, 'x');
    prompts_.QueueAnswer(MessageAnswer::Cancel);
    w->menus.mFMenu[9]->trigger();  // Quit
    QVERIFY(w->isVisible());
    QCOMPARE(prompts_.messages().back().text, std::string("Do you want to save your document?"));
    QCOMPARE(prompts_.messages().back().title, std::string("Warning"));

    prompts_.QueueAnswer(MessageAnswer::No);
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());
  }

  void closingWithYesSavesFirst() {
    auto w = Start();
    QVERIFY(w);
    QTest::keyClick(w->tMain, 'x');
    const std::string target = dir_.filePath("saved").toStdString();
    prompts_.QueueAnswer(MessageAnswer::Yes);
    prompts_.QueuePath(target);
    QVERIFY(w->close());
    QCOMPARE(ReadFile(target + ".htm"), std::string("x"));
    QCOMPARE(prompts_.dialogs().back().title, std::string("Save file as..."));
  }

  void loadAsksToSaveFirstAndOpensTheChosenFile() {
    const std::string page = dir_.filePath("load.htm").toStdString();
    WriteFile(page, "<p>loaded\n");
    auto w = Start();
    QVERIFY(w);
    QTest::keyClick(w->tMain, 'x');
    prompts_.QueueAnswer(MessageAnswer::Cancel);
    w->menus.mFMenu[1]->trigger();
    QVERIFY(prompts_.dialogs().empty());  // cancelled before the dialog
    QCOMPARE(w->tMain->Bytes(), std::string("x"));

    prompts_.QueueAnswer(MessageAnswer::No);
    prompts_.QueuePath(page);
    w->menus.mFMenu[1]->trigger();
    QCOMPARE(prompts_.dialogs().back().title, std::string("Open file..."));
    QCOMPARE(prompts_.dialogs().back().flags, platform::kOpenDialogFlags);
    QCOMPARE(w->tMain->Bytes(), std::string("<p>loaded\n"));
    QCOMPARE(w->windowTitle(), QString::fromStdString("Tavelline HTML Editor - " + page));
    QVERIFY(!w->Modified() && !w->menus.mFMenu[2]->isEnabled() && !w->menus.mFMenu[4]->isEnabled());
  }

  void reloadAlwaysAsksAndReadsTheFileAgain() {
    const std::string page = dir_.filePath("reload.htm").toStdString();
    WriteFile(page, "one");
    auto w = Start("tavel " + page);
    QVERIFY(w);
    QTest::keyClick(w->tMain, 'x');
    prompts_.QueueAnswer(MessageAnswer::No);
    w->menus.mFMenu[2]->trigger();
    QCOMPARE(prompts_.messages().back().text, std::string("This will discard all changes. Are you sure?"));
    QCOMPARE(prompts_.messages().back().title, std::string("Confirm..."));
    QVERIFY(w->tMain->Bytes() != "one");
    WriteFile(page, "two");
    prompts_.QueueAnswer(MessageAnswer::Yes);
    w->menus.mFMenu[2]->trigger();
    QCOMPARE(w->tMain->Bytes(), std::string("two"));
  }

  // Every kind of edit makes the page Modified and offers Reload and Save,
  // by the time it returns, and Save writes exactly what the text shows.
  void everyEditIsFollowedByModifiedReloadAndSave() {
    const std::string page = dir_.filePath("edits.htm").toStdString();
    const struct {
      const char* name;
      std::function<void(MainWindow*)> edit;
    } cases[] = {
        {"typing", [](MainWindow* w) { QTest::keyClick(w->tMain, 'x'); }},
        {"paste",
         [](MainWindow* w) {
           QApplication::clipboard()->setText(QStringLiteral("pasted\nline"));
           QTest::keyClick(w->tMain, 'V', Qt::ControlModifier);
         }},
        {"undo of an edit saved since",
         [](MainWindow* w) {
           QTest::keyClick(w->tMain, 'x');
           w->menus.mFMenu[4]->trigger();
           QVERIFY(!w->Modified());
           QTest::keyClick(w->tMain, 'Z', Qt::ControlModifier);
         }},
        {"redo",
         [](MainWindow* w) {
           QTest::keyClick(w->tMain, 'x');
           QTest::keyClick(w->tMain, 'Z', Qt::ControlModifier);
           w->menus.mFMenu[4]->trigger();
           QVERIFY(!w->Modified());
           QTest::keyClick(w->tMain, 'Y', Qt::ControlModifier);
         }},
        {"arrange", [](MainWindow* w) { w->menus.mDMenu[7]->trigger(); }},
        {"check, which changes nothing", [](MainWindow* w) { w->menus.mDMenu[0]->trigger(); }},
        {"replace all",
         [](MainWindow* w) {
           w->findBar->findText->setText("one");
           w->findBar->replaceText->setText("two");
           QCOMPARE(w->findBar->ReplaceAll(), 1);
         }},
    };
    for (const auto& c : cases) {
      WriteFile(page, "<p>one</p>\r\n<p>two\rthree\n");
      auto w = Start("tavel " + page);
      QVERIFY(w);
      w->tMain->SetSelection(3, 0);
      c.edit(w.get());
      QVERIFY2(w->Modified(), c.name);
      QVERIFY2(w->menus.mFMenu[2]->isEnabled() && w->menus.mFMenu[4]->isEnabled(), c.name);
      w->menus.mFMenu[4]->trigger();
      QVERIFY2(!w->Modified(), c.name);
      QVERIFY2(ReadFile(page) == w->tMain->Bytes(), c.name);
    }
  }

  // Check, check and fix and each arrange style are one undo step, and
  // undoing it gives back the exact bytes, line ends and characters alike.
  void undoOfWholeTextCommandsRestoresTheExactBytes() {
    const std::string pages[] = {
        "<html>\r\n<body>\n<p>one\rtwo\r\n<table><tr><td>a\r<td>b\n</table>\r\n</body>\n</html>",
        "<html><body>\r\n<p>caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\r\n<table><td>\xC3\xBC\xF0\x9F\x98\x80\n"
        "</table></body></html>\r\n",
    };
    const std::string path = dir_.filePath("undo.htm").toStdString();
    for (const std::string& page : pages) {
      for (const int item : {0, 1, 7, 8, 9, 10}) {
        WriteFile(path, page);
        auto w = Start("tavel " + path);
        QVERIFY(w);
        if (item == 1) prompts_.QueueAnswer(MessageAnswer::Ok);  // the fixes are counted
        w->menus.mDMenu[item]->trigger();
        QVERIFY(item == 0 || w->tMain->Bytes() != page);
        w->tMain->undo();
        QVERIFY2(w->tMain->Bytes() == page, qPrintable(QString::number(item)));
        QVERIFY(!w->tMain->SendScintilla(QsciScintillaBase::SCI_CANUNDO));
        w->tMain->redo();
        QVERIFY(item == 0 || w->tMain->Bytes() != page);
      }
    }
  }

  void saveWithoutAFileAsksForANameAndCompletesIt() {
    auto w = Start();
    QVERIFY(w);
    QTest::keyClick(w->tMain, 'x');
    const std::string base = dir_.filePath("index").toStdString();
    prompts_.QueuePath(base);
    QTest::keyClick(w->tMain, Qt::Key_F5);
    QCOMPARE(ReadFile(base + ".htm"), std::string("x"));
    QCOMPARE(w->CurrentFile(), base + ".htm");
    QCOMPARE(w->windowTitle(), QString::fromStdString("Tavelline HTML Editor - " + base + ".htm"));
    QVERIFY(!w->Modified());
    QVERIFY(w->menus.mFMenu[4]->isEnabled());  // saving leaves Reload and Save as they were

    // The completed name exists already: ask before replacing it.
    QTest::keyClick(w->tMain, 'y');
    prompts_.QueuePath(base);
    prompts_.QueueAnswer(MessageAnswer::No);
    w->menus.mFMenu[5]->trigger();
    QCOMPARE(prompts_.messages().back().text, base + ".htm already exists.\rDo you want to replace it?");
    QCOMPARE(ReadFile(base + ".htm"), std::string("x"));
    QVERIFY(w->Modified());
  }

  void failedSaveKeepsTheOldFileAndTheState() {
    const std::string page = dir_.filePath("locked.htm").toStdString();
    WriteFile(page, "old");
    QFile::setPermissions(QString::fromStdString(page), QFileDevice::ReadOwner);
    auto w = Start("tavel " + page);
    QVERIFY(w);
    QTest::keyClick(w->tMain, 'x');
    prompts_.QueueAnswer(MessageAnswer::Ok);
    w->menus.mFMenu[4]->trigger();
    QCOMPARE(prompts_.messages().back().text, std::string("Error saving file\rthe file is read-only"));
    QCOMPARE(prompts_.messages().back().title, std::string("Warning"));
    QCOMPARE(ReadFile(page), std::string("old"));
    QVERIFY(w->Modified());
  }

  void newSubmenuOffersTheTemplatesSorted() {
    auto w = Start();
    QVERIFY(w);
    const auto& items = w->menus.mDNewMenu;
    QStringList captions;
    for (QAction* a : items) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(captions, (QStringList{"&Empty document", "-", "&Alpha page", "&Zeta page", "-", "&Refresh"}));
    QVERIFY(items[1]->isVisible());

    items[2]->trigger();
    QCOMPARE(w->tMain->Bytes(), std::string("<html>\r\n<body>alpha</body>\r\n</html>\r\n"));
    // A new page has no file: Save asks for a name instead of writing the template.
    QCOMPARE(w->CurrentFile(), std::string());
    QCOMPARE(w->windowTitle(), QStringLiteral("Tavelline HTML Editor"));

    items[0]->trigger();
    QCOMPARE(w->tMain->Bytes(), std::string("<!DOCTYPE html>\r\n<title></title>\r\n"));
    QCOMPARE(w->CurrentFile(), std::string());
  }

  void refreshFollowsTheTemplateFolder() {
    const QString folder = dir_.filePath("prog/");
    QDir().mkpath(folder + "Template");
    QFile::copy(TAVELLINE_FIXTURES "/window/tavel.def", folder + "tavel.def");
    MainWindow w(prompts_);
    QVERIFY(w.Load("tavel", tavel::MakeProgramPathRecord(folder.toStdString() + "tavel", "")));
    QCOMPARE(w.menus.mDNewMenu.size(), 4u);  // Empty document, hidden separator, separator, Refresh
    QVERIFY(!w.menus.mDNewMenu[1]->isVisible());
    WriteFile((folder + "Template/new.htm").toStdString(), "<!--CAPTION=Fresh-->\r\nbody");
    w.menus.mDNewMenu.back()->trigger();  // Refresh
    QCOMPARE(w.menus.mDNewMenu.size(), 5u);
    QCOMPARE(w.menus.mDNewMenu[2]->text(), QStringLiteral("Fresh"));
    QCOMPARE(w.menus.mDNewMenu.back()->text(), QStringLiteral("&Refresh"));

    // A template deleted after the menu was built is reported when chosen.
    QFile::remove(folder + "Template/new.htm");
    prompts_.QueueAnswer(MessageAnswer::Ok);
    w.menus.mDNewMenu[2]->trigger();
    QCOMPARE(prompts_.messages().back().text,
             "Error loading template:\r" + (folder + "Template/new.htm").toStdString() + "\rNo such file or directory");
  }

  void droppingOneFileOpensItAndTwoDoNothing() {
    const std::string a = dir_.filePath("drop-a.htm").toStdString();
    const std::string b = dir_.filePath("drop-b.htm").toStdString();
    WriteFile(a, "A");
    WriteFile(b, "B");
    auto w = Start();
    QVERIFY(w);
    w->OpenDroppedFiles({QString::fromStdString(a), QString::fromStdString(b)});
    QCOMPARE(w->tMain->Bytes(), std::string());
    QTest::keyClick(w->tMain, 'x');
    prompts_.QueueAnswer(MessageAnswer::No);
    w->OpenDroppedFiles({QString::fromStdString(a)});
    QCOMPARE(w->tMain->Bytes(), std::string("A"));
    QCOMPARE(w->CurrentFile(), a);
  }

  void anyFileNameOpensShowsInTheTitleAndSaves() {
    const std::string page = dir_.filePath(QStringLiteral(u"日本.htm")).toStdString();
    WriteFile(page, "x");
    const char* argv[] = {"tavel", page.c_str()};
    auto w = Start(platform::BuildCommandLine(2, argv));
    QVERIFY(w);
    QCOMPARE(w->tMain->Bytes(), std::string("x"));
    QVERIFY(w->windowTitle().endsWith(QStringLiteral(u"/日本.htm")));
    QTest::keyClick(w->tMain, 'y');
    QVERIFY(w->SaveDocument(""));
    QCOMPARE(ReadFile(page), std::string("yx"));
    prompts_.QueueAnswer(MessageAnswer::Ok);
    w->OpenDroppedFiles({dir_.filePath(QStringLiteral(u"Ελληνικά.html"))});  // missing: the usual message
    QCOMPARE(prompts_.messages().size(), std::size_t{1});
    QVERIFY(prompts_.messages()[0].text.starts_with("Error loading file:"));
  }

  void utf8PageShowsItsTextAndTypedTextIsUtf8() {
    const std::string page = dir_.filePath("utf8.htm").toStdString();
    WriteFile(page, "<meta charset=\"utf-8\"><title>Caf\xC3\xA9 \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC</title>");
    auto w = Start("tavel " + page);
    QVERIFY(w);
    QCOMPARE(w->tMain->DocumentEncoding(), html::Encoding::Utf8);
    QVERIFY(w->tMain->text().contains(QStringLiteral(u"Café — 日本")));
    w->tMain->SetSelection(29, 0);  // after "<title>"
    TypeText(w->tMain, QStringLiteral(u"é日"));
    QVERIFY(w->SaveDocument(""));
    QCOMPARE(ReadFile(page), std::string("<meta charset=\"utf-8\"><title>\xC3\xA9\xE6\x97\xA5" "Caf\xC3\xA9 \xE2\x80\x94 "
                                         "\xE6\x97\xA5\xE6\x9C\xAC</title>"));
    // The caret never rests inside a character.
    w->tMain->SetSelection(30, 0);
    QCOMPARE(w->tMain->SelectionStart(), 29L);
    w->tMain->SetSelection(33, 0);
    QCOMPARE(w->tMain->SelectionStart(), 31L);
  }

  void westernPageKeepsTypographicCharactersAndReferencesTheRest() {
    const std::string page = dir_.filePath("western.htm").toStdString();
    WriteFile(page, "caf\xE9 \x80");
    auto w = Start("tavel " + page);
    QVERIFY(w);
    QCOMPARE(w->tMain->DocumentEncoding(), html::Encoding::Western);
    TypeText(w->tMain, QStringLiteral(u"€–“x”日"));
    QCOMPARE(w->tMain->Bytes(), std::string("\x80\x96\x93x\x94&#26085;caf\xE9 \x80"));
  }

  // Invalid bytes, NUL and every line end survive a UTF-8 page edited
  // elsewhere; switching the encoding changes no byte and is no edit.
  void utf8PageWithInvalidBytesComesBackUnchanged() {
    const std::string bytes = std::string("<meta charset=utf-8>\xE6\x97\xA5\r\n\xE9\0\x80\nx\r\xC3", 32) + "\r\n";
    const std::string page = dir_.filePath("mixed.htm").toStdString();
    WriteFile(page, bytes);
    auto w = Start("tavel " + page);
    QVERIFY(w);
    QCOMPARE(w->tMain->DocumentEncoding(), html::Encoding::Utf8);
    QVERIFY(w->tMain->Bytes() == bytes);
    w->menus.mEncoding->items[2]->trigger();
    QCOMPARE(w->tMain->DocumentEncoding(), html::Encoding::Western);
    QVERIFY(!w->Modified());
    w->menus.mEncoding->items[0]->trigger();
    QCOMPARE(w->tMain->DocumentEncoding(), html::Encoding::Utf8);
    QVERIFY(w->tMain->Bytes() == bytes);
    w->tMain->SetSelection(0, 0);
    QTest::keyClick(w->tMain, 'z');
    QVERIFY(w->SaveDocument(""));
    QVERIFY(ReadFile(page) == "z" + bytes);
  }

  // Each load of such a page is told, the same page again or another one;
  // a page whose only unknown label names nothing is not.
  void anUnsupportedDeclaredEncodingIsNamedOnEveryLoad() {
    const std::string page = dir_.filePath("sjis.htm").toStdString();
    const std::string koi = dir_.filePath("koi.htm").toStdString();
    const std::string utf16 = dir_.filePath("utf16.htm").toStdString();
    const std::string unknown = dir_.filePath("unknown.htm").toStdString();
    WriteFile(page, "<meta charset=\"Shift_JIS\">\x93\xFA");
    WriteFile(koi, "<meta http-equiv=Content-Type content=\"text/html; charset=KOI8-R\">\xC1");
    WriteFile(utf16, std::string("\xFF\xFE<\0p\0>\0", 7));
    WriteFile(unknown, "<meta charset=foo><meta charset=utf-8>\xC3\xA4");
    for (int i = 0; i < 4; ++i) prompts_.QueueAnswer(MessageAnswer::Ok);
    auto w = Start("tavel " + page);
    QVERIFY(w);
    QCOMPARE(w->tMain->DocumentEncoding(), html::Encoding::Western);
    QCOMPARE(prompts_.messages().size(), std::size_t{1});
    QVERIFY(prompts_.messages()[0].text.find("\"shift_jis\"") != std::string::npos);
    QVERIFY(w->LoadDocument(page, false, 1));
    QCOMPARE(prompts_.messages().size(), std::size_t{2});
    QVERIFY(w->LoadDocument(koi, false, 1));
    QCOMPARE(prompts_.messages().size(), std::size_t{3});
    QVERIFY(prompts_.messages()[2].text.find("\"koi8-r\"") != std::string::npos);
    QVERIFY(w->LoadDocument(utf16, false, 1));
    QCOMPARE(prompts_.messages().size(), std::size_t{4});
    QVERIFY(prompts_.messages()[3].text.find("\"utf-16le\"") != std::string::npos);
    QVERIFY(w->LoadDocument(unknown, false, 1));
    QCOMPARE(prompts_.messages().size(), std::size_t{4});
    QCOMPARE(w->tMain->DocumentEncoding(), html::Encoding::Utf8);
  }

  void registerHtmlFilesShowsAndTogglesTheOpenWithEntry() {
    // Another copy of the program registered the verb: not ours, no mark.
    platform::DesktopEntries entries(applications_);
    QVERIFY(entries.Write("Tavelline", {"Open with Tavelline", "/elsewhere/tavel", {"text/html"}}));
    auto w = Start();
    QVERIFY(w);
    QAction* item = w->menus.mFMenu[7];
    QCOMPARE(item->text(), QStringLiteral("Register &html files"));
    QVERIFY(item->isCheckable() && !item->isChecked());

    item->trigger();
    QVERIFY(item->isChecked());
    const std::string entry = ReadFile(EntryPath());
    QVERIFY2(entry.find("\nExec=\"" + kFixtureFolder + "tavel\" %f\n") != std::string::npos, entry.c_str());
    QVERIFY(entry.find("\nName=Open with Tavelline\n") != std::string::npos);
    QVERIFY(entry.find("\nMimeType=text/html;\n") != std::string::npos);

    // The next start finds the registration.
    w.reset();
    w = Start();
    QVERIFY(w);
    item = w->menus.mFMenu[7];
    QVERIFY(item->isChecked());
    item->trigger();
    QVERIFY(!item->isChecked());
    QVERIFY(!QFile::exists(QString::fromStdString(EntryPath())));
    QVERIFY(prompts_.messages().empty());
  }

  void registeringOverSomeoneElsesFileIsReportedAndLeavesNoMark() {
    QDir().mkpath(QString::fromStdString(applications_));
    const std::string theirs = "[Desktop Entry]\nName=Mine\nExec=mine %f\nMimeType=text/html;\n";
    WriteFile(EntryPath(), theirs);
    auto w = Start();
    QVERIFY(w);
    prompts_.QueueAnswer(MessageAnswer::Ok);
    w->menus.mFMenu[7]->trigger();
    QVERIFY(!w->menus.mFMenu[7]->isChecked());
    QCOMPARE(prompts_.messages().size(), 1u);
    QCOMPARE(prompts_.messages()[0].title, std::string("Error"));
    QCOMPARE(prompts_.messages()[0].text, "Error registering html files:\r" + EntryPath());
    QVERIFY(prompts_.messages()[0].icon == MessageIcon::Critical);
    QCOMPARE(ReadFile(EntryPath()), theirs);
  }

  void shrinkingToNothingGivesZeroSizes() {
    auto w = Start();
    QVERIFY(w);
    const int left = w->tMain->x();
    w->resize(left / 2, w->menuBar()->height() + 4);
    QTRY_COMPARE(w->tMain->width(), 0);
    QCOMPARE(w->tMain->height(), 0);
    QCOMPARE(w->panel->OPX->height(), 0);
    w->resize(900, 600);
    QTRY_VERIFY(w->tMain->width() > 0);
    const int client = w->centralWidget()->width();
    QCOMPARE(w->tMain->x() + w->tMain->width() + w->panel->OPX->x(), client);
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
