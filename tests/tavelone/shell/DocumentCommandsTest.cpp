// TavelOne's Document menu driven as a user drives it, every question
// answered from a script: Save, Restore, Quit and closing the window, and
// Create new with the template chooser and its live preview.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "platform/FileIO.h"
#include "platform/ScriptedPrompts.h"
#include "tavelone/shell/BrowserControl.h"
#include "tavelone/shell/MainWindow.h"
#include "tavelone/shell/PreviewWindow.h"
#include "tavelone/shell/TemplateChooser.h"
#include "tavelone/shell/TextBoxControl.h"

using platform::MessageAnswer;
using platform::MessageButtons;
using tavelone::MainWindow;
using namespace std::string_literals;

namespace {

const std::string kDefinitions = TAVELLINE_FIXTURES "/tavelone/tavelone.DEF";

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  platform::ReadWholeFile(path, &bytes);
  return bytes;
}

// The chooser's list entries.
QStringList Entries(const QListWidget* list) {
  QStringList entries;
  for (int row = 0; row < list->count(); ++row) entries << list->item(row)->text();
  return entries;
}

void ClickEntry(QListWidget* list, int row) {
  const QPoint center = list->visualItemRect(list->item(row)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, center);
}

}  // namespace

class DocumentCommandsTest : public QObject {
  Q_OBJECT

 private:
  std::string Path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

  std::string Page(const std::string& name, const std::string& bytes) {
    WriteFile(Path(name), bytes);
    return Path(name);
  }

  // A started, shown and active window on the document.
  std::unique_ptr<MainWindow> Start(const std::string& commandLine) {
    auto window = std::make_unique<MainWindow>(prompts_);
    window->SetFixedPreviewPath(Path("fixed/TAVELONETST.HTM"));
    if (!window->Load(commandLine, kDefinitions)) return nullptr;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    return window;
  }

  // Checks one "Warning" box: a question with the question icon, a failure
  // (Ok alone) with the critical one.
  void CheckMessage(std::size_t index, const std::string& text, MessageButtons buttons) {
    QVERIFY(index < prompts_.messages().size());
    const platform::MessageRequest& message = prompts_.messages()[index];
    QCOMPARE(message.text, text);
    QCOMPARE(message.title, std::string("Warning"));
    QCOMPARE(message.icon, buttons == MessageButtons::Ok ? platform::MessageIcon::Critical
                                                         : platform::MessageIcon::Question);
    QCOMPARE(message.buttons, buttons);
  }

  // Opens the chooser of Create new on a kind's folder.
  tavelone::TemplateChooser* OpenChooser(MainWindow* w, tavelone::TemplateKind kind) {
    prompts_.QueueAnswer(MessageAnswer::Yes);
    w->menus.createNewItems[kind == tavelone::TemplateKind::Standard ? 0 : 1]->trigger();
    return w->Chooser();
  }

  platform::ScriptedPrompts prompts_;
  QTemporaryDir dir_;

 private slots:
  // A test closes windows; the run itself must go on.
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  void init() { prompts_.Clear(); }

  void cleanup() {
    QCOMPARE(prompts_.unexpected(), 0);
    QVERIFY(prompts_.AllAnswersUsed());
  }

  void saveWritesTheTextByteForByte() {
    std::string bytes = "crlf\r\nlf\ncr\rnul\0after"s;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    const std::string page = Page("save.htm", "old");
    auto w = Start(page);
    QVERIFY(w);
    w->HTX->LoadBytes(bytes);
    QTest::keyClick(w->HTX, Qt::Key_F2);
    QVERIFY(ReadFile(page) == bytes);
    QVERIFY(prompts_.messages().empty());  // Save asks nothing
    QVERIFY(w->isVisible());
  }

  void aFailedSaveIsReportedAndKeepsTheOldFile_data() {
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only file") << "read-only" << "the file is read-only";
    QTest::newRow("folder gone") << "folder" << "No such file or directory";
  }

  void aFailedSaveIsReportedAndKeepsTheOldFile() {
    QFETCH(QString, why);
    QFETCH(QString, reason);
    const std::string folder = Path("fails-" + why.toStdString());
    std::filesystem::create_directory(folder);
    const std::string page = folder + "/page.htm";
    WriteFile(page, "old content");
    auto w = Start(page);
    QVERIFY(w);
    w->HTX->LoadBytes("new content");
    if (why == "read-only") {
      chmod(page.c_str(), 0444);
    } else {
      std::filesystem::remove_all(folder);
    }
    prompts_.QueueAnswer(MessageAnswer::Ok);
    QVERIFY(!w->svfile());
    QCOMPARE(prompts_.messages().size(), 1u);
    CheckMessage(0, "Error saving file\n" + reason.toStdString(), MessageButtons::Ok);
    if (why == "read-only") {
      QCOMPARE(ReadFile(page), std::string("old content"));
      // No temporary file is left beside it.
      QCOMPARE(std::distance(std::filesystem::directory_iterator(folder), {}), 1L);
    } else {
      QVERIFY(!std::filesystem::exists(folder));
    }
    QCOMPARE(w->HTX->Bytes(), std::string("new content"));
  }

  void restoreReloadsTheDocumentAfterAsking() {
    const std::string page = Page("restore.htm", "on disk\r\n");
    auto w = Start(page);
    QVERIFY(w);
    w->HTX->LoadBytes("edited");
    prompts_.QueueAnswer(MessageAnswer::No);
    QTest::keyClick(w->HTX, Qt::Key_F9);
    CheckMessage(0, "Are you sure?", MessageButtons::YesNo);
    QCOMPARE(w->HTX->Bytes(), std::string("edited"));

    prompts_.QueueAnswer(MessageAnswer::Yes);
    w->menus.documentItems[1]->trigger();
    QCOMPARE(w->HTX->Bytes(), std::string("on disk\r\n"));
    QVERIFY(!w->HTX->isUndoAvailable());

    // A document that is gone leaves the editor empty, without a message.
    std::filesystem::remove(page);
    prompts_.QueueAnswer(MessageAnswer::Yes);
    w->Restore();
    QCOMPARE(w->HTX->Bytes(), std::string());
    QCOMPARE(prompts_.messages().size(), 3u);
  }

  void quitAndClosingAskToSave_data() {
    QTest::addColumn<bool>("byQuit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QString>("onDisk");
    for (const bool byQuit : {true, false}) {
      const char* how = byQuit ? "Quit" : "close box";
      QTest::addRow("%s, Yes", how) << byQuit << int(MessageAnswer::Yes) << false << true << "edited";
      QTest::addRow("%s, No", how) << byQuit << int(MessageAnswer::No) << false << true << "saved";
      QTest::addRow("%s, Cancel", how) << byQuit << int(MessageAnswer::Cancel) << false << false << "saved";
      QTest::addRow("%s, Yes, save fails", how) << byQuit << int(MessageAnswer::Yes) << true << false << "saved";
    }
  }

  void quitAndClosingAskToSave() {
    QFETCH(bool, byQuit);
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, ends);
    QFETCH(QString, onDisk);
    const std::string page = Page("quit.htm", "saved");
    auto w = Start(page);
    QVERIFY(w);
    QVERIFY(w->PreviewForm() && w->PreviewForm()->isVisible());
    w->HTX->LoadBytes("edited");
    if (saveFails) chmod(page.c_str(), 0444);
    prompts_.QueueAnswer(static_cast<MessageAnswer>(answer));
    if (saveFails) prompts_.QueueAnswer(MessageAnswer::Ok);
    if (byQuit) {
      w->menus.documentItems[5]->trigger();
    } else {
      w->close();
    }
    CheckMessage(0, "Do you want to save your document?", MessageButtons::YesNoCancel);
    if (saveFails) CheckMessage(1, "Error saving file\nthe file is read-only", MessageButtons::Ok);
    QCOMPARE(prompts_.messages().size(), saveFails ? 2u : 1u);  // Quit ends without a second question
    QCOMPARE(w->isVisible(), !ends);
    QCOMPARE(w->PreviewForm()->isVisible(), !ends);  // the preview ends with the program
    QCOMPARE(ReadFile(page), onDisk.toStdString());
    chmod(page.c_str(), 0644);
  }

  void closingWithoutADocumentAsksNothing() {
    auto w = Start("");
    QVERIFY(w);
    QVERIFY(w->close());
    QVERIFY(prompts_.messages().empty());
  }

  void createNewLoadsTheChosenTemplate() {
    const std::string page = Page("document.htm", "my own page");
    auto w = Start(page);
    QVERIFY(w);
    w->SetProgramFolder(TAVELLINE_BIN_DIR);
    const QString title = w->windowTitle();

    // No: nothing opens.
    prompts_.QueueAnswer(MessageAnswer::No);
    w->menus.createNewItems[0]->trigger();
    CheckMessage(0, "Are you sure?", MessageButtons::YesNo);
    QVERIFY(!w->Chooser());
    QVERIFY(w->isEnabled());

    tavelone::TemplateChooser* chooser = OpenChooser(w.get(), tavelone::TemplateKind::Standard);
    QVERIFY(chooser);
    QVERIFY(QTest::qWaitForWindowExposed(chooser));
    QVERIFY(!w->isEnabled());
    QCOMPARE(chooser->windowTitle(), QStringLiteral("New page from template"));
    // The shipped templates, copied beside the program by the build.
    QCOMPARE(Entries(chooser->SELFIL), (QStringList{"article.htm", "blank.htm", "form.htm", "table.htm"}));
    QVERIFY(!chooser->PREVEW->isVisible());

    // A click previews the template.
    QSignalSpy loaded(chooser->PREVEW, &QWebEngineView::loadFinished);
    ClickEntry(chooser->SELFIL, 2);
    QVERIFY(chooser->PREVEW->isVisible());
    QVERIFY(loaded.wait(20000));
    QCOMPARE(loaded.back().at(0).toBool(), true);
    QTRY_COMPARE(chooser->PREVEW->title(), QStringLiteral("Contact form"));
    const std::string form = TAVELLINE_BIN_DIR "/new/form.htm";
    QCOMPARE(chooser->PREVEW->url(), tavelone::FileAddress(form));  // loaded already

    // The next click follows.
    ClickEntry(chooser->SELFIL, 0);
    QTRY_COMPARE_WITH_TIMEOUT(chooser->PREVEW->title(), QStringLiteral("Article"), 20000);
    ClickEntry(chooser->SELFIL, 2);

    // Ok loads it byte for byte; the main preview shows the template file.
    QSignalSpy mainLoaded(w->PreviewForm()->PREV, &QWebEngineView::loadFinished);
    QTest::mouseClick(chooser->OKK, Qt::LeftButton);
    QVERIFY(!chooser->isVisible());
    QVERIFY(w->isEnabled());
    QTRY_VERIFY(!w->Chooser());
    QVERIFY(w->HTX->Bytes() == ReadFile(form));
    QTRY_COMPARE_WITH_TIMEOUT(w->PreviewForm()->PREV->url(), tavelone::FileAddress(form), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(w->PreviewForm()->PREV->title(), QStringLiteral("Contact form"), 20000);

    // A new page without a name: Save asks for one and never writes over
    // the page of the command line; Cancel there saves nothing.
    QVERIFY(w->Untitled());
    QCOMPARE(w->windowTitle(), QStringLiteral("Tavelline HTML Editor"));
    QCOMPARE(w->PreviewForm()->windowTitle(), QStringLiteral("Preview - Untitled"));
    QVERIFY(title != w->windowTitle());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));  // the main window has the keyboard again
    prompts_.QueuePath("");
    QTest::keyClick(w->HTX, Qt::Key_F2);
    QCOMPARE(ReadFile(page), std::string("my own page"));
    QVERIFY(w->Untitled());
    const std::string saved = Path("from-template.htm");
    prompts_.QueuePath(saved);
    QTest::keyClick(w->HTX, Qt::Key_F2);
    QCOMPARE(ReadFile(page), std::string("my own page"));
    QVERIFY(ReadFile(saved) == ReadFile(form));
    QVERIFY(!w->Untitled());
    QCOMPARE(w->documentPath(), saved);
    QCOMPARE(w->windowTitle(), QString::fromStdString("Tavelline HTML Editor - " + saved));
    QCOMPARE(w->PreviewForm()->windowTitle(), QStringLiteral("Preview - from-template.htm"));
  }

  void framesetListsItsOwnFolderAndEnterChooses() {
    auto w = Start(Page("frames.htm", "x"));
    QVERIFY(w);
    w->SetProgramFolder(TAVELLINE_BIN_DIR);
    tavelone::TemplateChooser* chooser = OpenChooser(w.get(), tavelone::TemplateKind::Frameset);
    QVERIFY(chooser);
    QVERIFY(QTest::qWaitForWindowActive(chooser));
    QCOMPARE(Entries(chooser->SELFIL), (QStringList{"banner.htm", "three-frames.htm", "two-columns.htm"}));
    // The keys move through the list and preview as a click does.
    chooser->SELFIL->setFocus();
    QTest::keyClick(chooser->SELFIL, Qt::Key_End);
    QTRY_VERIFY(chooser->PREVEW->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(chooser->PREVEW->title(), QStringLiteral("Menu and content"), 20000);
    QTest::keyClick(chooser->SELFIL, Qt::Key_Return);
    QVERIFY(w->isEnabled());
    QVERIFY(w->HTX->Bytes() == ReadFile(TAVELLINE_BIN_DIR "/frameset/two-columns.htm"));
  }

  void okWithoutASelectionWaitsAndCancelLoadsNothing_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("closedBy");
    QTest::newRow("empty folder, Cancel") << "empty" << QStringList() << "Cancel";
    QTest::newRow("no folder, Escape") << "" << QStringList() << "Escape";
    QTest::newRow("own templates, close box") << "own" << QStringList{".hidden.htm", "Mine.HTM"} << "close";
  }

  void okWithoutASelectionWaitsAndCancelLoadsNothing() {
    QFETCH(QString, folder);
    QFETCH(QStringList, entries);
    QFETCH(QString, closedBy);
    const std::string programFolder = Path("program-" + folder.toStdString());
    if (!folder.isEmpty()) std::filesystem::create_directories(programFolder + "/new");
    if (folder == "own") {
      for (const char* name : {".hidden.htm", "Mine.HTM", "notes.txt", "page.html"}) {
        WriteFile(programFolder + "/new/" + name, "<title>own</title>");
      }
    }
    auto w = Start(Page("cancel.htm", "kept"));
    QVERIFY(w);
    w->SetProgramFolder(programFolder);
    tavelone::TemplateChooser* chooser = OpenChooser(w.get(), tavelone::TemplateKind::Standard);
    QVERIFY(chooser);
    QVERIFY(QTest::qWaitForWindowActive(chooser));
    QCOMPARE(Entries(chooser->SELFIL), entries);

    QTest::mouseClick(chooser->OKK, Qt::LeftButton);
    QVERIFY(chooser->isVisible());
    QVERIFY(!w->isEnabled());

    if (closedBy == "Cancel") {
      QTest::mouseClick(chooser->CCC, Qt::LeftButton);
    } else if (closedBy == "Escape") {
      QTest::keyClick(chooser, Qt::Key_Escape);
    } else {
      ClickEntry(chooser->SELFIL, 1);  // selected, but not chosen
      chooser->close();
    }
    QVERIFY(w->isEnabled());
    QTRY_VERIFY(!w->Chooser());
    QCOMPARE(w->HTX->Bytes(), std::string("kept"));
  }

  void closingTheProgramClosesAnOpenChooser() {
    auto w = Start(Page("open-chooser.htm", "x"));
    QVERIFY(w);
    w->SetProgramFolder(TAVELLINE_BIN_DIR);
    QPointer<tavelone::TemplateChooser> chooser = OpenChooser(w.get(), tavelone::TemplateKind::Standard);
    QVERIFY(chooser);
    prompts_.QueueAnswer(MessageAnswer::No);
    QVERIFY(w->close());
    QVERIFY(!chooser || !chooser->isVisible());
    w.reset();
    QTRY_VERIFY(!chooser);
  }
};

QTEST_MAIN(DocumentCommandsTest)
#include "DocumentCommandsTest.moc"
