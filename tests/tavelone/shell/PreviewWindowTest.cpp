// TavelOne's preview window: it opens with the document, stays on top without
// taking the keyboard, follows every refresh through the preview file beside
// the document, shows the fixed file on View, Preview, and never writes over
// the document itself.

#include <QAction>
#include <QApplication>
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
#include "tavelone/shell/TextBoxControl.h"

using tavelone::MainWindow;
using namespace std::string_literals;

namespace {

const std::string kDefinitions = TAVELLINE_FIXTURES "/tavelone/tavelone.DEF";
constexpr int kLoadTimeout = 20000;

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  platform::ReadWholeFile(path, &bytes);
  return bytes;
}

}  // namespace

class PreviewWindowTest : public QObject {
  Q_OBJECT

 private:
  std::string Path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

  std::unique_ptr<MainWindow> Start(const std::string& name, const std::string& bytes) {
    WriteFile(Path(name), bytes);
    auto window = std::make_unique<MainWindow>(prompts_);
    window->SetFixedPreviewPath(fixedPath_);
    if (!window->Load(Path(name), kDefinitions)) return nullptr;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    window->HTX->setFocus();
    return window;
  }

  // Replaces the text as a user's edit would, and waits for the refresh.
  static bool EditAndRefresh(MainWindow* w, const std::string& bytes) {
    QSignalSpy refreshed(w, &MainWindow::Refreshed);
    w->HTX->ReplaceRange(0, static_cast<long>(w->HTX->Bytes().size()), bytes);
    return refreshed.wait(3000);
  }

  platform::ScriptedPrompts prompts_;
  QTemporaryDir dir_;
  std::string fixedPath_ = Path("cache/tavelone/TAVELONETST.HTM");

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  void init() { prompts_.Clear(); }

  void cleanup() {
    QVERIFY(prompts_.messages().empty());  // the preview never asks or reports
  }

  void opensWithTheDocumentOnTopWithoutTakingTheKeyboard() {
    auto w = Start("start.htm", "<title>start</title>");
    QVERIFY(w);
    tavelone::PreviewWindow* preview = w->PreviewForm();
    QVERIFY(preview && preview->isVisible());
    QCOMPARE(preview->windowTitle(), QStringLiteral("Preview - start.htm"));
    QVERIFY(preview->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(preview->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(QApplication::activeWindow(), w.get());
    QTRY_COMPARE_WITH_TIMEOUT(preview->PREV->title(), QStringLiteral("start"), kLoadTimeout);
  }

  void followsEveryRefreshThroughThePreviewFile() {
    auto w = Start("follow.htm", "<title>one</title>\r\n");
    QVERIFY(w);
    tavelone::BrowserControl* browser = w->PreviewForm()->PREV;
    const std::string previewFile = Path("$preview.htm");

    QVERIFY(EditAndRefresh(w.get(), "<title>two</title>\r\nnul\0byte\xE4"s));
    QVERIFY(ReadFile(previewFile) == "<title>two</title>\r\nnul\0byte\xE4"s);
    QTRY_COMPARE_WITH_TIMEOUT(browser->url(), tavelone::FileAddress(previewFile), kLoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(browser->title(), QStringLiteral("two"), kLoadTimeout);

    // The same file again: the browser reads it anew.
    QVERIFY(EditAndRefresh(w.get(), "<title>three</title>"));
    QTRY_COMPARE_WITH_TIMEOUT(browser->title(), QStringLiteral("three"), kLoadTimeout);
    QCOMPARE(ReadFile(Path("follow.htm")), std::string("<title>one</title>\r\n"));  // the document is untouched
    QCOMPARE(QApplication::activeWindow(), w.get());

    // Closed by the user, the window comes back at the next refresh.
    w->PreviewForm()->close();
    QVERIFY(EditAndRefresh(w.get(), "<title>four</title>"));
    QVERIFY(w->PreviewForm()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(browser->title(), QStringLiteral("four"), kLoadTimeout);
  }

  // A big page costs the browser seconds: a refresh after a caret move that
  // changed nothing neither writes nor reloads the preview.
  void onlyAChangedTextIsPreviewedAgain() {
    auto w = Start("still.htm", "<title>one</title>");
    QVERIFY(w);
    tavelone::BrowserControl* browser = w->PreviewForm()->PREV;
    const std::string previewFile = Path("$preview.htm");
    QVERIFY(EditAndRefresh(w.get(), "<title>two</title>"));
    QTRY_COMPARE_WITH_TIMEOUT(browser->title(), QStringLiteral("two"), kLoadTimeout);

    std::filesystem::remove(previewFile);
    QSignalSpy loads(browser, &QWebEngineView::loadStarted);
    QSignalSpy refreshed(w.get(), &MainWindow::Refreshed);
    for (const long caret : {3L, 9L}) {
      w->HTX->SetSelection(caret, 0);
      QVERIFY(refreshed.wait(3000));
    }
    QCOMPARE(loads.count(), 0);
    QVERIFY(!std::filesystem::exists(previewFile));
    QCOMPARE(browser->title(), QStringLiteral("two"));

    QVERIFY(EditAndRefresh(w.get(), "<title>three</title>"));
    QCOMPARE(ReadFile(previewFile), std::string("<title>three</title>"));
    QTRY_COMPARE_WITH_TIMEOUT(browser->title(), QStringLiteral("three"), kLoadTimeout);

    // A link followed in the preview: the next refresh shows the page again.
    browser->Navigate(Path("still.htm"));
    QTRY_COMPARE_WITH_TIMEOUT(browser->title(), QStringLiteral("one"), kLoadTimeout);
    w->HTX->SetSelection(1, 0);
    QVERIFY(refreshed.wait(3000));
    QTRY_COMPARE_WITH_TIMEOUT(browser->title(), QStringLiteral("three"), kLoadTimeout);
  }

  void previewShowsTheFixedFileUntilTheNextRefresh() {
    auto w = Start("fixed.htm", "<title>fixed</title>");
    QVERIFY(w);
    tavelone::BrowserControl* browser = w->PreviewForm()->PREV;
    w->PreviewForm()->close();
    QTest::keyClick(w->HTX, Qt::Key_F5);
    QCOMPARE(ReadFile(fixedPath_), std::string("<title>fixed</title>"));  // its folder is made when needed
    QVERIFY(w->PreviewForm()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(browser->url(), tavelone::FileAddress(fixedPath_), kLoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(browser->title(), QStringLiteral("fixed"), kLoadTimeout);

    QVERIFY(EditAndRefresh(w.get(), "<title>moved</title>"));
    QTRY_COMPARE_WITH_TIMEOUT(browser->url(), tavelone::FileAddress(Path("$preview.htm")), kLoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(browser->title(), QStringLiteral("moved"), kLoadTimeout);
  }

  void theDocumentIsNeverTakenForAPreviewFile() {
    // A document named like the preview file is not saved behind the user's back.
    auto w = Start("$preview.htm", "<title>saved</title>");
    QVERIFY(w);
    QVERIFY(EditAndRefresh(w.get(), "<title>unsaved</title>"));
    QCOMPARE(ReadFile(Path("$preview.htm")), std::string("<title>saved</title>"));
    QTRY_COMPARE_WITH_TIMEOUT(w->PreviewForm()->PREV->url(), tavelone::FileAddress(Path("$preview.htm")), kLoadTimeout);

    // Nor is the document that is the fixed file.
    const std::string fixedDocument = Path("TAVELONETST.HTM");
    w->SetFixedPreviewPath(fixedDocument);
    auto second = Start("TAVELONETST.HTM", "<title>kept</title>");
    QVERIFY(second);
    second->SetFixedPreviewPath(fixedDocument);
    second->HTX->LoadBytes("changed");
    second->Preview();
    QCOMPARE(ReadFile(fixedDocument), std::string("<title>kept</title>"));
  }

  void aPreviewFileThatCannotBeWrittenLeavesThePreviewAsItWas() {
    auto w = Start("locked.htm", "<title>shown</title>");
    QVERIFY(w);
    QVERIFY(EditAndRefresh(w.get(), "<title>shown</title>"));
    tavelone::BrowserControl* browser = w->PreviewForm()->PREV;
    QTRY_COMPARE_WITH_TIMEOUT(browser->title(), QStringLiteral("shown"), kLoadTimeout);
    chmod(Path("$preview.htm").c_str(), 0444);
    QVERIFY(EditAndRefresh(w.get(), "<title>not shown</title>"));
    QCOMPARE(ReadFile(Path("$preview.htm")), std::string("<title>shown</title>"));
    QCOMPARE(browser->title(), QStringLiteral("shown"));
    chmod(Path("$preview.htm").c_str(), 0644);
  }

  void browserFollowsTheWindowSize() {
    auto w = Start("size.htm", "");
    QVERIFY(w);
    tavelone::PreviewWindow* preview = w->PreviewForm();
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    const QPoint margin = preview->PREV->pos();
    preview->resize(500, 400);
    QTRY_COMPARE(preview->PREV->width(), preview->frameGeometry().width() - 2 * margin.x());
    QCOMPARE(preview->PREV->height(), preview->frameGeometry().height() - 5 * margin.y());
    preview->resize(margin.x(), margin.y());
    QTRY_COMPARE(preview->PREV->width(), 0);
    QCOMPARE(preview->PREV->height(), 0);
  }
};

QTEST_MAIN(PreviewWindowTest)
#include "PreviewWindowTest.moc"
