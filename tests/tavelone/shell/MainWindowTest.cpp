// TavelOne's main window driven as a user drives it: start-up with and
// without a document, the start-up failures, menus and their keys, and the
// layout following the window's size.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <functional>

#include <fstream>

#include "widgets/EncodingMenu.h"
#include "platform/CommandLine.h"
#include "platform/FileIO.h"
#include "platform/ScriptedPrompts.h"
#include "tavelone/grid/InspectorPanel.h"
#include "tavelone/shell/GridControl.h"
#include "tavelone/shell/MainWindow.h"
#include "widgets/EditActions.h"
#include "tavelone/shell/TextBoxControl.h"

using platform::MessageAnswer;
using tavelone::MainWindow;
using namespace std::string_literals;

namespace {

const std::string kDefinitions = TAVELLINE_FIXTURES "/tavelone/tavelone.DEF";

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The texts of the grid's cells, row by row.
std::vector<std::string> GridTexts(const tavelone::GridControl* grid) {
  std::vector<std::string> texts;
  for (int index = 0; index < 2 * grid->Rows(); ++index) texts.push_back(grid->Text(index));
  return texts;
}

QStringList ListTexts(const QListWidget* list) {
  QStringList texts;
  for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
  return texts;
}

void ClickCell(tavelone::GridControl* grid, int row, int column) {
  const QRect cell = grid->visualItemRect(grid->item(row, column));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

QStringList ComboItems(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Types text as key presses that carry it, as a keyboard layout or an input
// method hands characters over.
void TypeText(QWidget* target, const QString& text) {
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

QStringList Captions(const QList<QAction*>& actions) {
  QStringList captions;
  for (QAction* action : actions) captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return captions;
}

// Answers Ok like a user who reads the box a while: the window's events run
// meanwhile, as under a real modal box, until its refresh timer has fired.
class ModalPrompts : public platform::ScriptedPrompts {
 public:
  platform::MessageAnswer ShowMessage(const platform::MessageRequest& request) override {
    QueueAnswer(MessageAnswer::Ok);
    QElapsedTimer open;
    open.start();
    while (window && window->CHKTIM->isActive() && open.elapsed() < 3000) QTest::qWait(10);
    return ScriptedPrompts::ShowMessage(request);
  }
  MainWindow* window = nullptr;
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // A page in the temporary folder with these bytes.
  std::string Page(const std::string& name, const std::string& bytes) {
    const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
    WriteFile(path, bytes);
    return path;
  }

  // A started, shown and active window on the page, over the fixture definitions.
  std::unique_ptr<MainWindow> Start(const std::string& commandLine) {
    auto window = std::make_unique<MainWindow>(prompts_);
    if (!window->Load(commandLine, kDefinitions)) return nullptr;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    // A window with a page opens with the caret in it.
    if (window->HTX->isEnabled() && QApplication::focusWidget() != window->HTX) return nullptr;
    return window;
  }

  platform::ScriptedPrompts prompts_;
  QTemporaryDir dir_;

 private slots:
  void init() { prompts_.Clear(); }

  void cleanup() {
    QCOMPARE(prompts_.unexpected(), 0);
    QVERIFY(prompts_.AllAnswersUsed());
  }

  void startsOnTheDocumentWithItsDefinitions() {
    const std::string page = Page("my page.htm", "<font size=3>hi</font>\r\n");
    // A path with a space comes quoted and loses its quotes.
    auto w = Start("\"" + page + "\"");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString::fromStdString("Tavelline HTML Editor - " + page));
    QCOMPARE(w->documentPath(), page);
    QCOMPARE(w->HTX->Bytes(), std::string("<font size=3>hi</font>\r\n"));
    QCOMPARE(w->HTX->SelectionStart(), 0L);
    QVERIFY(!w->HTX->isUndoAvailable());
    QCOMPARE(w->Tables().LST.size(), 6u);
    QCOMPARE(w->Tables().DAT.size(), 4u);
    QCOMPARE(w->Tables().SPINFO.size(), 9u);
    QCOMPARE(w->Tables().SPIX.size(), 4u);
    QCOMPARE(w->panel->MSX->Rows(), 0);
    QVERIFY(w->HTX->isEnabled() && w->panel->OPX->isEnabled());
    QVERIFY(w->menus.document->menuAction()->isEnabled() && w->menus.edit->menuAction()->isEnabled());
  }

  void everyByteAndLineEndIsLoadedUnchanged() {
    std::string bytes = "crlf\r\nlf only\ncr only\rnul\0after"s;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    auto w = Start(Page("bytes.htm", bytes));
    QVERIFY(w);
    QVERIFY(w->HTX->Bytes() == bytes);
    QTest::keyClick(w->HTX, Qt::Key_Return);
    QCOMPARE(w->HTX->Bytes().substr(0, 2), std::string("\r\n"));  // a typed line break is CR LF
  }

  void withoutAPathTheWindowStaysInert() {
    auto w = Start("");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Tavelline HTML Editor"));
    QCOMPARE(w->documentPath(), std::string());
    QVERIFY(w->Tables().LST.empty() && w->Tables().SPIX.empty());  // the definitions are not read
    QVERIFY(!w->HTX->isEnabled());
    QVERIFY(!w->panel->OPX->isEnabled());
    // The Document menu offers Open... and Quit, nothing else.
    QVERIFY(w->menus.document->menuAction()->isEnabled());
    QVERIFY(w->menus.open->isEnabled() && w->menus.documentItems[5]->isEnabled());
    QVERIFY(!w->menus.createNew->menuAction()->isEnabled() && !w->menus.documentItems[1]->isEnabled() &&
            !w->menus.documentItems[3]->isEnabled());
    QVERIFY(!w->menus.edit->menuAction()->isEnabled());
    QVERIFY(w->menus.view->menuAction()->isEnabled() && w->menus.options->menuAction()->isEnabled() &&
            w->menus.info->menuAction()->isEnabled());
    // The keys of the disabled menus do nothing either.
    QSignalSpy complete(w->menus.editItems[2], &QAction::triggered);
    QSignalSpy save(w->menus.documentItems[3], &QAction::triggered);
    QTest::keyClick(w.get(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(w.get(), Qt::Key_F2);
    QCOMPARE(complete.count() + save.count(), 0);
    QCOMPARE(w->panel->MSX->Rows(), 0);
  }

  void withoutAPathOpenLoadsAPageAndQuitEnds() {
    const std::string page = Page("opened.htm", "<b>x</b>");
    {
      auto w = Start("");
      QVERIFY(w);
      prompts_.QueuePath("");  // Cancel: still without a page
      QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
      QVERIFY(!w->HTX->isEnabled() && w->menus.open->isEnabled());
      prompts_.QueuePath(page);
      w->menus.open->trigger();
      QCOMPARE(prompts_.messages().size(), 0u);
      QCOMPARE(w->documentPath(), page);
      QCOMPARE(w->windowTitle(), QString::fromStdString("Tavelline HTML Editor - " + page));
      QCOMPARE(w->HTX->Bytes(), std::string("<b>x</b>"));
      QCOMPARE(w->Tables().LST.size(), 6u);  // the definitions are read now
      QVERIFY(w->HTX->isEnabled() && w->panel->OPX->isEnabled() && w->menus.edit->menuAction()->isEnabled());
      QVERIFY(w->menus.editItems[2]->isEnabled() && w->editActions->undo->isEnabled());
      QVERIFY(!w->menus.editItems[0]->isEnabled() && !w->menus.editItems[4]->isEnabled());
      QVERIFY(w->menus.documentItems[3]->isEnabled() && w->menus.createNew->menuAction()->isEnabled());
      QVERIFY(!w->menus.open->isEnabled());
      prompts_.QueueAnswer(platform::MessageAnswer::No);
      w->menus.documentItems[5]->trigger();
      QVERIFY(!w->isVisible());
      QCOMPARE(prompts_.messages().back().icon, platform::MessageIcon::Question);
    }
    prompts_.Clear();
    auto w = Start("");
    QVERIFY(w);
    w->menus.documentItems[5]->trigger();  // Quit asks nothing without a page
    QVERIFY(!w->isVisible());
    QVERIFY(prompts_.messages().empty());
  }

  void startUpFailuresEndTheProgramAfterOneMessage_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("definitions");
    QTest::addColumn<QString>("message");
    const QString page = dir_.filePath("failing.htm");
    const QString definitions = QString::fromStdString(kDefinitions);
    const QString absent = dir_.filePath("absent.htm");
    const QString noDefinitions = dir_.filePath("absent.DEF");
    QTest::newRow("missing document") << absent << definitions
                                      << "Error loading file: " + absent + "\nNo such file or directory";
    // Started in the page's folder: the preview would go beside it.
    QTest::newRow("missing document, no folder")
        << "absent.htm" << definitions << "Error loading file: absent.htm\nNo such file or directory";
    QTest::newRow("missing definitions") << page << noDefinitions
                                         << "Error loading file: " + noDefinitions + "\nNo such file or directory";
    QTest::newRow("both missing") << absent << noDefinitions
                                  << "Error loading file: " + absent + "\nNo such file or directory\n" +
                                         "Error loading file: " + noDefinitions + "\nNo such file or directory";
    QTest::newRow("only an opening quote") << "\"" + page << definitions
                                           << "Error loading file: \"" + page + "\nNo such file or directory";
    QTest::newRow("a lone quote") << "\"" << definitions
                                  << "Error loading file: \"\na lone double quote names no file";
    QTest::newRow("a folder") << dir_.path() << definitions
                              << "Error loading file: " + dir_.path() + "\nIs a directory";
  }

  void startUpFailuresEndTheProgramAfterOneMessage() {
    QFETCH(QString, commandLine);
    QFETCH(QString, definitions);
    QFETCH(QString, message);
    WriteFile(dir_.filePath("failing.htm").toStdString(), "<p>");
    // Windows of earlier tests preview their pages in this folder when their
    // refresh came before they closed; only this start-up's file counts.
    QFile::remove(dir_.filePath("$preview.htm"));
    const QString startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_.path()));
    ModalPrompts prompts;
    MainWindow w(prompts);
    prompts.window = &w;
    const bool loaded = w.Load(commandLine.toStdString(), definitions.toStdString());
    QDir::setCurrent(startFolder);
    QVERIFY(!loaded);
    QCOMPARE(prompts.messages().size(), 1u);
    const platform::MessageRequest& shown = prompts.messages().front();
    QCOMPARE(QString::fromStdString(shown.text), message);
    QCOMPARE(shown.title, std::string("Warning"));
    QCOMPARE(shown.icon, platform::MessageIcon::Critical);
    QCOMPARE(shown.buttons, platform::MessageButtons::Ok);
    // No refresh ran under the box, so no preview of a page that never loaded.
    QCOMPARE(w.RefreshCount(), 0);
    QVERIFY(!QFileInfo::exists(dir_.filePath("$preview.htm")));
  }

  // The page's own encoding shows it and takes what is typed; any file name
  // opens, titles the window and saves.
  void typedTextIsWrittenInThePagesEncoding_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("cell");
    QTest::newRow("utf-8") << QStringLiteral(u"日本.htm") << QByteArray("<font face=\"Caf\xC3\xA9\">\xE6\x97\xA5</font>")
                           << QStringLiteral(u"é日")
                           << QByteArray("\xC3\xA9\xE6\x97\xA5<font face=\"Caf\xC3\xA9\">\xE6\x97\xA5</font>") << true
                           << QStringLiteral(u"Café");
    QTest::newRow("western") << QStringLiteral(u"Ελληνικά.html") << QByteArray("<font face=\"\x80\">\xE9</font>")
                             << QStringLiteral(u"€–“x”日")
                             << QByteArray("\x80\x96\x93x\x94&#26085;<font face=\"\x80\">\xE9</font>") << false
                             << QStringLiteral(u"€");
  }

  void typedTextIsWrittenInThePagesEncoding() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    QFETCH(bool, utf8);
    QFETCH(QString, cell);
    const std::string page = Page(name.toStdString(), bytes.toStdString());
    const char* argv[] = {page.c_str()};
    auto w = Start(platform::BuildCommandLine(1, argv));
    QVERIFY(w);
    QCOMPARE(w->HTX->DocumentEncoding(), utf8 ? html::Encoding::Utf8 : html::Encoding::Western);
    QVERIFY(w->windowTitle().endsWith(name));
    w->HTX->SetSelection(2, 0);
    w->refrr();
    bool cellShown = false;
    for (int row = 0; row < w->panel->MSX->Rows(); ++row) cellShown |= w->panel->MSX->item(row, 1)->text().contains(cell);
    QVERIFY(cellShown);
    w->HTX->SetSelection(0, 0);
    TypeText(w->HTX, typed);
    QVERIFY(w->svfile());
    std::string written;
    QVERIFY(platform::ReadWholeFile(page, &written));
    QCOMPARE(QByteArray::fromStdString(written), saved);
    // Switching the encoding shows the bytes otherwise and changes none.
    w->menus.encoding->items[utf8 ? 2 : 1]->trigger();
    QCOMPARE(w->HTX->DocumentEncoding(), utf8 ? html::Encoding::Western : html::Encoding::Utf8);
    QCOMPARE(QByteArray::fromStdString(w->HTX->Bytes()), saved);
    w->menus.encoding->items[0]->trigger();
    QFile::remove(dir_.filePath(QStringLiteral("$preview.htm")));  // the refreshes wrote it
  }

  // Each load of a page that declares an encoding the program cannot show
  // is told, the same page again or another; a label naming nothing is not.
  void anUnsupportedDeclaredEncodingIsNamedOnEveryLoad() {
    const std::string sjis = Page("sjis.htm", "<meta charset=\"Shift_JIS\">\x93\xFA");
    const std::string gbk = Page("gbk.htm", "<?xml version=\"1.0\" encoding=\"GBK\"?><p>\xC4\xE3");
    const std::string utf16 = Page("utf16.htm", std::string("\xFE\xFF\0<\0p\0>", 8));
    const std::string unknown = Page("unknown.htm", "<meta charset=\"\"><meta charset=utf-8>\xC3\xA4");
    for (int i = 0; i < 4; ++i) prompts_.QueueAnswer(MessageAnswer::Ok);
    auto w = Start(sjis);
    QVERIFY(w);
    QCOMPARE(w->HTX->DocumentEncoding(), html::Encoding::Western);
    QCOMPARE(prompts_.messages().size(), 1u);
    QVERIFY(prompts_.messages()[0].text.find("\"shift_jis\"") != std::string::npos);
    QVERIFY(w->ldfile(sjis));
    QCOMPARE(prompts_.messages().size(), 2u);
    QVERIFY(w->ldfile(gbk));
    QCOMPARE(prompts_.messages().size(), 3u);
    QVERIFY(prompts_.messages()[2].text.find("\"gbk\"") != std::string::npos);
    QVERIFY(w->ldfile(utf16));
    QCOMPARE(prompts_.messages().size(), 4u);
    QVERIFY(prompts_.messages()[3].text.find("\"utf-16be\"") != std::string::npos);
    QVERIFY(w->ldfile(unknown));
    QCOMPARE(prompts_.messages().size(), 4u);
    QCOMPARE(w->HTX->DocumentEncoding(), html::Encoding::Utf8);
    QFile::remove(dir_.filePath(QStringLiteral("$preview.htm")));
  }

  void menusHaveTheDesignedItemsKeysAndStates() {
    auto w = Start(Page("menus.htm", ""));
    QVERIFY(w);
    const tavelone::MainMenus& m = w->menus;
    QCOMPARE(Captions(w->menuBar()->actions()),
             (QStringList{"Document", "Edit", "Insert", "View", "Options", "Info"}));
    QCOMPARE(Captions(m.document->actions()),
             (QStringList{"Open...", "-", "Create new", "Restore", "-", "Save", "-", "Quit"}));
    QCOMPARE(Captions(m.createNew->actions()), (QStringList{"Standart", "Frameset"}));
    QCOMPARE(Captions(m.edit->actions()), (QStringList{"Undo", "Redo", "-", "Cut", "Copy", "Paste", "-", "Find",
                                                       "Find next...", "Complete", "-", "Check"}));
    QCOMPARE(Captions(m.insert->actions()),
             (QStringList{"<head>", "<head>", "-", "<frameset>", "<frameset>", "<nobody>", "<body>", "-",
                          "<p> (page)", "<table>", "<table>", "<font>", "<center>", "<b> (bold)", "<a> (link)"}));
    QCOMPARE(Captions(m.insertHead->actions()), (QStringList{"<meta> (generator)", "<meta> (creator)", "<title>"}));
    QCOMPARE(Captions(m.insertFrameset->actions()), QStringList{"<frame>"});
    QCOMPARE(Captions(m.insertTable->actions()),
             (QStringList{"<tbody> (table body)", "<tr> (row)", "<td> (column)"}));
    QCOMPARE(Captions(m.view->actions()), QStringList{"Preview"});
    QCOMPARE(Captions(m.options->actions()),
             (QStringList{"Explorer Context Menu", "-", "Syntax Colours", "Line Numbers", "Encoding"}));
    QCOMPARE(Captions(m.encoding->actions()), (QStringList{"Automatic", "UTF-8", "Western (windows-1252)"}));
    QCOMPARE(Captions(m.info->actions()), QStringList{"About"});

    QCOMPARE(m.documentItems[1]->shortcut(), QKeySequence(Qt::Key_F9));
    QCOMPARE(m.documentItems[3]->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(m.editItems[0]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    QCOMPARE(m.editItems[1]->shortcut(), QKeySequence(Qt::Key_F3));
    QCOMPARE(m.editItems[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    QCOMPARE(m.editItems[4]->shortcut(), QKeySequence(Qt::Key_F8));
    QCOMPARE(m.insertItems[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    QCOMPARE(m.insertItems[9]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(m.preview->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(m.open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QVERIFY(!m.open->isEnabled());  // a page is open already
    // The usual keys of the source's commands, but Ctrl+C stays Complete.
    const widgets::EditActions* edit = w->editActions;
    QCOMPARE(edit->undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(edit->redo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(edit->cut->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    QCOMPARE(edit->copy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    QCOMPARE(edit->paste->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));

    for (QAction* a : {m.editItems[0], m.editItems[1], m.editItems[4]}) QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    for (QAction* a : m.insertItems) QVERIFY(a->isSeparator() || !a->isEnabled());
    for (QAction* a : m.insertTableItems) QVERIFY(!a->isEnabled());
    for (QAction* a : {m.documentItems[0], m.documentItems[1], m.documentItems[3], m.documentItems[5],
                       m.createNewItems[0], m.createNewItems[1], m.editItems[2], m.preview, m.about}) {
      QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    }
    // Its check mark is tested with the verb's entries (MainWindowExplorerVerbTest).
    QVERIFY(m.explorerContextMenu->isCheckable());
  }

  void ctrlCRunsCompleteInsteadOfCopying() {
    auto w = Start(Page("copy.htm", "<b>bold</b>"));
    QVERIFY(w);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    w->HTX->SetSelection(3, 4);
    QSignalSpy complete(w->menus.editItems[2], &QAction::triggered);
    QTest::keyClick(w->HTX, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(complete.count(), 1);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    // Undo takes the completion back from any control of the window; Copy
    // has its other usual key.
    QVERIFY(w->HTX->Bytes() != "<b>bold</b>");
    w->panel->OPX->setFocus();
    QTest::keyClick(w->panel->OPX, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->HTX->Bytes(), std::string("<b>bold</b>"));
    w->HTX->setFocus();
    w->HTX->SetSelection(3, 4);
    QTest::keyClick(w->HTX, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("bold"));
    w->HTX->SetSelection(0, 0);
    QTest::keyClick(w->HTX, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->HTX->Bytes(), std::string("bold<b>bold</b>"));
    // The keys of disabled items do nothing: Ctrl+T does not swap lines.
    w->HTX->LoadBytes("one\r\ntwo");
    w->HTX->SetSelection(7, 0);
    QTest::keyClick(w->HTX, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(w->HTX->Bytes(), std::string("one\r\ntwo"));
  }

  void refreshFollows500msAfterTheLastCaretMove() {
    auto w = Start(Page("timer.htm", "<b>bold</b> and more text"));
    QVERIFY(w);
    QSignalSpy refreshed(w.get(), &MainWindow::Refreshed);
    QVERIFY(refreshed.wait(3000));  // the load itself schedules one
    QCOMPARE(w->CHKTIM->interval(), 500);
    QVERIFY(!w->CHKTIM->isActive());
    const int before = w->RefreshCount();

    QElapsedTimer sinceLastMove;
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(w->HTX, Qt::Key_Right);
      sinceLastMove.start();
      QVERIFY(w->CHKTIM->isActive());
      QCOMPARE(w->RefreshCount(), before);
    }
    QVERIFY(refreshed.wait(3000));
    QVERIFY(sinceLastMove.elapsed() >= 495);
    QCOMPARE(w->RefreshCount(), before + 1);
    QVERIFY(!w->CHKTIM->isActive());  // one refresh per pause

    // A click, a typed key and a caret placed by the program schedule it too.
    QTest::mouseClick(w->HTX->viewport(), Qt::LeftButton, {}, QPoint(120, 5));
    QVERIFY(w->HTX->SelectionStart() > 4);
    QVERIFY(w->CHKTIM->isActive());
    w->refrr();
    QTest::keyClick(w->HTX, 'x');
    QVERIFY(w->CHKTIM->isActive());
    w->refrr();
    w->HTX->SetSelection(1, 0);
    QVERIFY(w->CHKTIM->isActive());
  }

  // An edit that leaves the caret where it was schedules the refresh as
  // well: the Delete key, and a program's edit after the caret.
  void editsThatLeaveTheCaretStillScheduleTheRefresh() {
    auto w = Start(Page("still.htm", "<b>bold</b> and more text"));
    QVERIFY(w);
    const std::function<void()> edits[] = {
        [&w] { QTest::keyClick(w->HTX, Qt::Key_Delete); },
        [&w] { w->HTX->ReplaceRange(10, 1, ""); },
    };
    for (const auto& edit : edits) {
      w->HTX->SetSelection(4, 0);
      w->refrr();
      QVERIFY(!w->CHKTIM->isActive());
      edit();
      QCOMPARE(w->HTX->SelectionStart(), 4L);
      QVERIFY(w->CHKTIM->isActive());
    }
    QCOMPARE(w->HTX->Bytes(), std::string("<b>bld</b>and more text"));
  }

  void gridShowsTheAttributesOfTheTagAtTheCaret() {
    const std::string page = "<table><td width=5>\r\n<FONT color=red size=\"+1\" class=x>hi</font><br>";
    auto w = Start(Page("grid.htm", page));
    QVERIFY(w);
    QSignalSpy refreshed(w.get(), &MainWindow::Refreshed);
    QVERIFY(refreshed.wait(3000));
    QCOMPARE(w->panel->MSX->Rows(), 0);  // the caret stands before the first tag
    QVERIFY(w->panel->OPX->count() == 0);

    w->HTX->SetSelection(static_cast<long>(page.find("color")), 0);
    QVERIFY(refreshed.wait(3000));
    // The later of the two font definitions counts, in its own spelling.
    QCOMPARE(GridTexts(w->panel->MSX),
             (std::vector<std::string>{"FONT", "22-34", "size=", "+1", "color=", "red", "face=", "",
                                       "nowrap", "", "other...", "class=x"}));
    QCOMPARE(ListTexts(w->panel->OPX).size(), 2);
    QCOMPARE(ListTexts(w->panel->OPX)[0].left(10), QStringLiteral("<table>   "));
    QCOMPARE(ListTexts(w->panel->OPX)[1].mid(128), QStringLiteral(" 8"));
    QVERIFY(w->panel->ENONE->isVisible() && !w->panel->EANY->isVisible());

    // A tag without a definition, or outside any tag: the grid empties.
    w->HTX->SetSelection(static_cast<long>(page.find("br")), 0);
    QVERIFY(refreshed.wait(3000));
    QCOMPARE(w->panel->MSX->Rows(), 0);
    QCOMPARE(ListTexts(w->panel->OPX).size(), 2);  // font was closed again
  }

  // A window on the page with the caret at the marker's place, refreshed.
  std::unique_ptr<MainWindow> StartInTag(const std::string& page, const std::string& marker) {
    auto w = Start(Page("editors.htm", page));
    if (!w) return nullptr;
    w->HTX->SetSelection(static_cast<long>(page.find(marker)), 0);
    QSignalSpy refreshed(w.get(), &MainWindow::Refreshed);
    if (!refreshed.wait(3000) || w->panel->MSX->Rows() == 0) return nullptr;
    return w;
  }

  void selectingARowShowsItsEditorAndHelp() {
    auto w = StartInTag("<td width=5 bgcolor=Red nowrap align=RIGHT x=1>", "width");
    QVERIFY(w);
    tavelone::InspectorPanel* p = w->panel;
    tavelone::GridControl* grid = p->MSX;
    QCOMPARE(grid->Rows(), 6);

    ClickCell(grid, 1, 1);  // width=VALUE
    QVERIFY(p->EVALUE->isVisible() && !p->ENONE->isVisible() && !p->EANY->isVisible());
    QVERIFY(p->EVALUE->hasFocus());
    QCOMPARE(p->EVALUE->text(), QStringLiteral("5"));
    QCOMPARE(p->QINFO->text(), QStringLiteral("Width in pixels.\nDigits only.\nFooter line."));
    QTest::keyClicks(p->EVALUE, "x7");  // letters do not get in
    QCOMPARE(grid->Text(3), std::string("57"));
    QApplication::clipboard()->setText(QStringLiteral("99"));
    QTest::keyClick(p->EVALUE, Qt::Key_V, Qt::ControlModifier);  // a key press, so discarded
    QTest::keyClick(p->EVALUE, Qt::Key_Backspace);
    QCOMPARE(grid->Text(3), std::string("5"));

    ClickCell(grid, 2, 1);  // bgcolor=COLOR: the colour a browser paints, the value untouched
    QVERIFY(p->ECOLOR->isVisible() && !p->EVALUE->isVisible());
    QCOMPARE(p->ECOLVAL->text(), QStringLiteral("ff0000"));
    QCOMPARE(grid->Text(5), std::string("Red"));
    p->ECOLVAL->clear();
    QCOMPARE(grid->Text(5), std::string());
    QTest::keyClicks(p->ECOLVAL, "FFxg80");
    QCOMPARE(p->ECOLVAL->text(), QStringLiteral("FF80"));
    QCOMPARE(grid->Text(5), std::string("#ff8000"));

    ClickCell(grid, 3, 1);  // nowrap=NONE: the inactive box, the value untouched
    QVERIFY(p->ENONE->isVisible() && !p->ENONE->isEnabled());
    QCOMPARE(p->QINFO->text(), QStringLiteral("No line breaks.\nFooter line."));
    QCOMPARE(grid->Text(7), std::string("nowrap"));

    ClickCell(grid, 4, 0);  // align=DROP: the item's spelling replaces the value's
    QVERIFY(p->EDROP->isVisible());
    QCOMPARE(ComboItems(p->EDROP), (QStringList{"", "left", "right"}));
    QCOMPARE(p->EDROP->currentText(), QStringLiteral("right"));
    QCOMPARE(grid->Text(9), std::string("right"));
    QCOMPARE(p->QINFO->text(), QStringLiteral("Alignment.\nSecond line.\nPick one.\nOr none.\nFooter line."));
    p->EDROP->setCurrentIndex(1);
    QCOMPARE(grid->Text(9), std::string("left"));

    ClickCell(grid, 5, 1);  // other...: free text
    QVERIFY(p->EANY->isVisible() && p->EANY->hasFocus());
    QCOMPARE(p->QINFO->text(), QString());
    QTest::keyClicks(p->EANY, " Y\\");
    QCOMPARE(grid->Text(11), std::string("x=1 Y\\"));

    ClickCell(grid, 0, 1);  // the header row has no editor
    QVERIFY(!p->EANY->isVisible() && !p->ENONE->isVisible() && p->QINFO->text().isEmpty());

    // Back on a row: the editor is filled from the row as edited.
    ClickCell(grid, 1, 1);
    QCOMPARE(p->EVALUE->text(), QStringLiteral("5"));

    // A refresh returns the editor area to the inactive box.
    w->refrr();
    QVERIFY(p->ENONE->isVisible() && !p->EVALUE->isVisible() && p->QINFO->text().isEmpty());
    QCOMPARE(grid->Text(3), std::string("5"));  // the grid shows the text again
  }

  void fileAndListEditorsKeepTheirRules() {
    auto w = StartInTag("<a href=a.htm target=_top><FONT size=3 face=Arial>", "href");
    QVERIFY(w);
    tavelone::InspectorPanel* p = w->panel;
    tavelone::GridControl* grid = p->MSX;

    ClickCell(grid, 1, 1);  // href=FILE
    QVERIFY(p->EFILE->isVisible());
    QTest::keyClicks(p->EFILE, "B \\\"b");
    QTest::keyClick(p->EFILE, Qt::Key_Backspace);  // discarded too
    QCOMPARE(grid->Text(3), std::string("a.htmb"));
    QTest::keyClick(p->EFILE, Qt::Key_Home);
    QTest::keyClick(p->EFILE, Qt::Key_Delete);  // Delete still works
    QCOMPARE(grid->Text(3), std::string(".htmb"));

    ClickCell(grid, 2, 1);  // target=ODD: a kind no editor knows
    QVERIFY(p->EANY->isVisible());
    QCOMPARE(grid->Text(5), std::string("//ODD//>_top"));

    w->HTX->SetSelection(30, 0);
    QSignalSpy refreshed(w.get(), &MainWindow::Refreshed);
    QVERIFY(refreshed.wait(3000));
    QCOMPARE(grid->Text(0), std::string("FONT"));

    ClickCell(grid, 1, 1);  // size=DROPVALUE:1-7
    QVERIFY(p->EDROPVALUE->isVisible());
    QCOMPARE(ComboItems(p->EDROPVALUE), (QStringList{"", "1", "2", "3", "4", "5", "6", "7"}));
    QCOMPARE(p->EDROPVALUE->currentText(), QStringLiteral("3"));
    QTest::keyClicks(p->EDROPVALUE, "a4");
    QCOMPARE(grid->Text(3), std::string("34"));
    p->EDROPVALUE->setCurrentIndex(5);
    QCOMPARE(grid->Text(3), std::string("5"));

    ClickCell(grid, 3, 1);  // face=DROPANY: typed text is taken as it is
    QVERIFY(p->EDROPANY->isVisible());
    QCOMPARE(ComboItems(p->EDROPANY), (QStringList{"Arial", "Verdana"}));
    QCOMPARE(p->EDROPANY->currentIndex(), -1);
    QCOMPARE(p->EDROPANY->currentText(), QStringLiteral("Arial"));
    p->EDROPANY->lineEdit()->clear();
    QTest::keyClicks(p->EDROPANY, "Ver");
    QCOMPARE(grid->Text(7), std::string("Ver"));
    p->EDROPANY->setCurrentIndex(1);
    QCOMPARE(grid->Text(7), std::string("Verdana"));
  }

  // Selecting a colour row shows its colour and changes nothing: Apply then
  // keeps the value's bytes, so the cell stays red.
  void selectingAColourRowKeepsItsValue() {
    auto w = StartInTag("<TD BGCOLOR=red>x", "BGCOLOR");
    QVERIFY(w);
    tavelone::InspectorPanel* p = w->panel;
    ClickCell(p->MSX, 2, 1);
    QVERIFY(p->ECOLOR->isVisible());
    QCOMPARE(p->MSX->Text(5), std::string("red"));
    QCOMPARE((QStringList{p->SCVAL[0]->text(), p->SCVAL[1]->text(), p->SCVAL[2]->text()}),
             (QStringList{"ff", "0", "0"}));
    QCOMPARE(p->ECOLVAL->text(), QStringLiteral("ff0000"));
    QTest::mouseClick(p->APPXX, Qt::LeftButton);
    QCOMPARE(w->HTX->Bytes(), std::string("<td bgcolor=red>x"));
  }

  void applyRewritesTheTagAndRemoveDeletesIt() {
    auto w = StartInTag("ab<font size=3 class=x><b>cd", "size");
    QVERIFY(w);
    tavelone::InspectorPanel* p = w->panel;
    ClickCell(p->MSX, 1, 1);
    p->EDROPVALUE->setCurrentIndex(5);
    ClickCell(p->MSX, 2, 1);
    QTest::keyClicks(p->ECOLVAL, "ff");
    QTest::mouseClick(p->APPXX, Qt::LeftButton);
    // The definition's spelling and order; the caret goes into the tag that follows.
    QCOMPARE(w->HTX->Bytes(), std::string("ab<FONT size=5 color=#ff0000 class=x><b>cd"));
    QCOMPARE(w->HTX->SelectionStart(), 38L);
    QVERIFY(w->HTX->hasFocus());
    QVERIFY(w->CHKTIM->isActive());
    w->HTX->undo();  // one undo step
    QCOMPARE(w->HTX->Bytes(), std::string("ab<font size=3 class=x><b>cd"));
    w->HTX->redo();

    w->HTX->SetSelection(4, 0);
    w->refrr();
    QTest::mouseClick(p->REMXX, Qt::LeftButton);
    QCOMPARE(w->HTX->Bytes(), std::string("ab<b>cd"));
    QCOMPARE(w->HTX->SelectionStart(), 3L);

    // Outside a defined tag both buttons do nothing.
    w->HTX->SetSelection(7, 0);
    w->refrr();
    QTest::mouseClick(p->REMXX, Qt::LeftButton);
    QTest::mouseClick(p->APPXX, Qt::LeftButton);
    QCOMPARE(w->HTX->Bytes(), std::string("ab<b>cd"));
  }

  // Apply pressed before the refresh that an edit of the text scheduled.
  void applySoonAfterAnEditRefreshesFirst() {
    auto w = StartInTag("<font size=3>text", "size");
    QVERIFY(w);
    tavelone::InspectorPanel* p = w->panel;
    ClickCell(p->MSX, 5, 1);
    QTest::keyClicks(p->EANY, "x=1");

    // Typing after the tag leaves it in place: Apply rewrites it at once.
    w->HTX->ReplaceRange(17, 0, "!");
    QTest::mouseClick(p->APPXX, Qt::LeftButton);
    QCOMPARE(w->HTX->Bytes(), std::string("<FONT size=3 x=1>text!"));

    // Typed inside the tag: the typing and the grid's edit both land.
    w->HTX->SetSelection(3, 0);
    w->refrr();
    ClickCell(p->MSX, 2, 1);
    QTest::keyClicks(p->ECOLVAL, "ff");
    w->HTX->setFocus();
    w->HTX->SetSelection(12, 0);
    QTest::keyClick(w->HTX, Qt::Key_Backspace);
    QTest::keyClick(w->HTX, '5');
    QVERIFY(w->CHKTIM->isActive());
    QTest::mouseClick(p->APPXX, Qt::LeftButton);
    QCOMPARE(w->HTX->Bytes(), std::string("<FONT size=5 color=#ff0000 x=1>text!"));

    // Moved by text put in before it: the grid's edits follow the tag.
    w->HTX->SetSelection(3, 0);
    w->refrr();
    ClickCell(p->MSX, 5, 1);
    QTest::keyClicks(p->EANY, "2");
    w->HTX->ReplaceRange(0, 0, "<p>");
    w->HTX->SetSelection(6, 0);
    QTest::mouseClick(p->APPXX, Qt::LeftButton);
    QCOMPARE(w->HTX->Bytes(), std::string("<p><FONT size=5 color=#ff0000 x=12>text!"));
    QCOMPARE(prompts_.messages().size(), 0u);

    // Typed before the tag, with the caret left outside it: nothing is
    // written, and one line says why.
    w->HTX->SetSelection(6, 0);
    w->refrr();
    ClickCell(p->MSX, 1, 1);
    p->EDROPVALUE->setCurrentIndex(1);
    w->HTX->setFocus();
    w->HTX->SetSelection(0, 0);
    QTest::keyClick(w->HTX, 'x');
    prompts_.QueueAnswer(MessageAnswer::Ok);
    QTest::mouseClick(p->REMXX, Qt::LeftButton);
    QCOMPARE(w->HTX->Bytes(), std::string("x<p><FONT size=5 color=#ff0000 x=12>text!"));
    QCOMPARE(prompts_.messages().size(), 1u);
    QCOMPARE(prompts_.messages()[0].text,
             std::string("Nothing was removed: the text changed and the caret is no longer in the tag the grid showed."));
    QCOMPARE(p->MSX->Rows(), 0);  // the grid shows what is at the caret now
  }

  // The shipped help of a flag row says how to set and clear it; doing as it
  // says works.
  void aFlagRowsHelpIsTrue() {
    const std::string page = Page("flag.htm", "<td width=5>x");
    auto w = std::make_unique<MainWindow>(prompts_);
    QVERIFY(w->Load(page, TAVELLINE_DATA "/tavelone/tavelone.DEF"));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->HTX->SetSelection(2, 0);
    w->refrr();
    tavelone::InspectorPanel* p = w->panel;
    const int nowrap = p->MSX->Rows() - 2;
    QCOMPARE(p->MSX->Text(2 * nowrap), std::string("nowrap"));
    ClickCell(p->MSX, nowrap, 1);
    QVERIFY(p->ENONE->isVisible() && !p->ENONE->isEnabled());  // nothing to empty
    QVERIFY(p->QINFO->text().contains(QStringLiteral("type it in the other... row")));
    QVERIFY(!p->QINFO->text().contains(QStringLiteral("Empty the row")));
    ClickCell(p->MSX, nowrap + 1, 1);
    QTest::keyClicks(p->EANY, "nowrap");
    QTest::mouseClick(p->APPXX, Qt::LeftButton);
    QCOMPARE(w->HTX->Bytes(), std::string("<td width=5 nowrap>x"));
  }

  void completeClosesTheLastOpenTag() {
    auto w = Start(Page("complete.htm", "<table><tr><td width=5>abc"));
    QVERIFY(w);
    w->HTX->SetSelection(26, 0);
    QTest::keyClick(w->HTX, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w->HTX->Bytes(), std::string("<table><tr><td width=5>abc</td>"));
    QCOMPARE(w->HTX->SelectionStart(), 31L);
    w->Complete();  // tr is not tracked: table is next
    QCOMPARE(w->HTX->Bytes(), std::string("<table><tr><td width=5>abc</td></table>"));
    w->Complete();  // nothing is open any more
    QCOMPARE(w->HTX->Bytes(), std::string("<table><tr><td width=5>abc</td></table>"));

    // A selection is not replaced: the end tag goes before it.
    w->HTX->LoadBytes("<b>bold");
    w->HTX->SetSelection(3, 4);
    w->Complete();
    QCOMPARE(w->HTX->Bytes(), std::string("<b></b>bold"));
    QCOMPARE(w->HTX->SelectionStart(), 7L);

    // An end tag that closed nothing stays last: nothing is inserted.
    w->HTX->LoadBytes("<b><td>x</b>");
    w->HTX->SetSelection(12, 0);
    w->Complete();
    QCOMPARE(w->HTX->Bytes(), std::string("<b><td>x</b>"));
  }

  void ctrlCInAValueBoxCompletesToo() {
    auto w = StartInTag("<b><font size=3>", "size");
    QVERIFY(w);
    ClickCell(w->panel->MSX, 5, 1);
    QVERIFY(w->panel->EANY->hasFocus());
    w->panel->EANY->setText(QStringLiteral("selected"));
    w->panel->EANY->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    w->HTX->SetSelection(16, 0);
    QTest::keyClick(w->panel->EANY, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(w->HTX->Bytes(), std::string("<b><font size=3></font>"));
  }

  void doubleClickSelectsAnOpenTag() {
    const std::string longTag = "<td class=\"" + std::string(150, 'x') + "\">";
    auto w = Start(Page("select.htm", "<b>" + longTag + "text"));
    QVERIFY(w);
    w->HTX->SetSelection(static_cast<long>(longTag.size()) + 5, 0);
    QSignalSpy refreshed(w.get(), &MainWindow::Refreshed);
    QVERIFY(refreshed.wait(3000));
    QCOMPARE(w->panel->OPX->count(), 2);
    QListWidget* list = w->panel->OPX;
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(w->HTX->SelectionStart(), 3L);
    QCOMPARE(w->HTX->SelectionLength(), static_cast<long>(longTag.size()));
    QVERIFY(w->HTX->hasFocus());
  }

  void layoutFollowsTheWindowSize() {
    auto w = Start(Page("layout.htm", ""));
    QVERIFY(w);
    const int left = w->panel->OPX->x() * 2 + w->panel->OPX->width();
    QCOMPARE(w->HTX->x(), left);
    w->resize(900, 700);
    QTRY_COMPARE(w->HTX->width(), w->frameGeometry().width() - 4 * w->panel->OPX->x() - w->panel->OPX->width());
    QCOMPARE(w->HTX->height(), w->frameGeometry().height() - 7 * w->panel->MSX->y());
    QCOMPARE(w->panel->OPX->height(), w->frameGeometry().height() - w->panel->OPX->y() - 7 * w->panel->MSX->y());
    w->resize(left / 2, w->menuBar()->height() + 4);
    QTRY_COMPARE(w->HTX->width(), 0);
    QCOMPARE(w->HTX->height(), 0);
    QCOMPARE(w->panel->OPX->height(), 0);
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
