// TavelOne's about box opened from the Info menu: what it shows, that the
// main window is disabled while it is open and enabled again however it is
// closed, and its two links.

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "platform/ScriptedPrompts.h"
#include "tavelone/about/AboutBox.h"
#include "tavelone/about/AboutTexts.h"
#include "tavelone/grid/InspectorPanel.h"
#include "tavelone/shell/MainWindow.h"
#include "tavelone/shell/TextBoxControl.h"

using tavelone::AboutBox;
using tavelone::MainWindow;

namespace {

const std::string kDefinitions = TAVELLINE_FIXTURES "/tavelone/tavelone.DEF";

}  // namespace

class AboutBoxTest : public QObject {
  Q_OBJECT

 private:
  // A shown main window, on a page or (page false) inert.
  std::unique_ptr<MainWindow> Start(bool page = true) {
    auto window = std::make_unique<MainWindow>(prompts_);
    window->UseDesktopEntries(dir_.filePath("applications").toStdString(), "/opt/tavelone/tavelone");
    if (!window->Load(page ? page_ : std::string(), kDefinitions)) return nullptr;
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    return window;
  }

  // Opens the box from the menu; null unless it shows and the main window is disabled.
  static AboutBox* OpenAbout(MainWindow* w) {
    w->menus.about->trigger();
    AboutBox* box = w->AboutForm();
    if (!box || !QTest::qWaitForWindowExposed(box) || w->isEnabled()) return nullptr;
    return box;
  }

  // Whether each menu title, each item, the text and the open-tag list take input.
  static std::vector<bool> EnabledStates(MainWindow* w) {
    std::vector<bool> states;
    for (QAction* title : w->menuBar()->actions()) {
      states.push_back(title->isEnabled());
      for (QAction* item : title->menu()->actions()) states.push_back(item->isEnabled());
    }
    states.push_back(w->HTX->isEnabled());
    states.push_back(w->panel->OPX->isEnabled());
    return states;
  }

  platform::ScriptedPrompts prompts_;
  QTemporaryDir dir_;
  std::string page_;

 private slots:
  void initTestCase() {
    page_ = dir_.filePath("page.htm").toStdString();
    std::ofstream(page_) << "<b>x</b>";
  }

  void showsTheVersionNoticesAndLinks() {
    auto w = Start();
    QVERIFY(w);
    AboutBox* box = OpenAbout(w.get());
    QVERIFY(box);
    // The build's one version number, in the line's own format.
    QCOMPARE(box->A1->text(), QString::fromStdString(tavelone::VersionLine(
                                  tavelone::kVersionMajor, tavelone::kVersionMinor, tavelone::kVersionRevision)));
    QVERIFY(box->A1->font().bold() && box->A7->font().bold() && box->Label1->font().bold());
    QCOMPARE(box->Label1->text(), QStringLiteral("html definitions info:"));
    for (QLabel* label : {box->A2, box->A3, box->A4, box->A7, box->A8, box->A9}) {
      QVERIFY2(!label->text().isEmpty(), qPrintable(label->objectName()));
      QVERIFY2(box->rect().contains(label->geometry()), qPrintable(label->objectName()));
    }
    QVERIFY(box->A3->font().underline() && box->A3->cursor().shape() == Qt::PointingHandCursor);
    // A fixed box that only its button closes.
    QCOMPARE(box->minimumSize(), box->maximumSize());
    QVERIFY(!(box->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                    Qt::WindowMaximizeButtonHint)));

    std::vector<std::string> opened;
    box->OpenAddress = [&](const std::string& address) { opened.push_back(address); };
    QTest::mouseClick(box->A3, Qt::LeftButton);
    QTest::mouseClick(box->A4, Qt::LeftButton);
    QCOMPARE(opened, (std::vector<std::string>{"https://tavelline.example.org/",
                                               "mailto:mail@tavelline.example.org"}));
    QVERIFY(box->isVisible());  // a link leaves the box open
  }

  void everyWayOfClosingEnablesTheMainWindow_data() {
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("page");
    QTest::newRow("Ok") << 0 << true;
    QTest::newRow("Esc") << 1 << true;
    QTest::newRow("Enter") << 2 << true;
    QTest::newRow("closed by the desktop") << 3 << true;
    QTest::newRow("Ok, inert window") << 0 << false;
  }

  void everyWayOfClosingEnablesTheMainWindow() {
    QFETCH(int, how);
    QFETCH(bool, page);
    auto w = Start(page);
    QVERIFY(w);
    const std::vector<bool> statesBefore = EnabledStates(w.get());
    QVERIFY(statesBefore.front());  // Document: even without a page it offers Open... and Quit
    QCOMPARE(statesBefore[1 + w->menus.document->actions().size()], page);  // Edit
    AboutBox* box = OpenAbout(w.get());
    QVERIFY(box);
    QPointer<AboutBox> watched(box);
    QVERIFY(!w->close());  // the disabled window stays while the box is open
    QVERIFY(w->isVisible());

    switch (how) {
      case 0: QTest::mouseClick(box->OKK, Qt::LeftButton); break;
      case 1: QTest::keyClick(box, Qt::Key_Escape); break;
      case 2: QTest::keyClick(box, Qt::Key_Return); break;
      case 3: box->close(); break;
    }
    QVERIFY(w->isEnabled() && w->isVisible());
    // Menus and controls come back as they were: an inert window stays inert.
    QCOMPARE(EnabledStates(w.get()), statesBefore);
    QVERIFY(!w->AboutForm());
    QTRY_VERIFY(!watched);  // created anew on each About

    // Open again, then the main window goes: the box goes with it.
    box = OpenAbout(w.get());
    QVERIFY(box);
    watched = box;
    w.reset();
    QTRY_VERIFY(!watched);
  }
};

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
