// The Options item "Explorer Context Menu" of TavelOne's main window: its
// check mark at start-up and after each click, against "Open with" entries
// in a temporary folder (never the user's own).

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "platform/DesktopEntries.h"
#include "platform/ScriptedPrompts.h"
#include "tavelone/shell/MainWindow.h"

using platform::MessageAnswer;
using tavelone::MainWindow;

namespace {

const std::string kDefinitions = TAVELLINE_FIXTURES "/tavelone/tavelone.DEF";
const std::string kProgram = "/opt/tavelone/bin/tavelone";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

class MainWindowExplorerVerbTest : public QObject {
  Q_OBJECT

 private:
  // A started window over the entries of folder_; page false starts it inert.
  std::unique_ptr<MainWindow> Start(bool page = true) {
    auto window = std::make_unique<MainWindow>(prompts_);
    window->UseDesktopEntries(folder_, kProgram);
    if (!window->Load(page ? page_ : std::string(), kDefinitions)) return nullptr;
    return window;
  }

  static bool Checked(const MainWindow& w) { return w.menus.explorerContextMenu->isChecked(); }
  std::string EntryFile() const { return folder_ + "/tavelline-open-with.desktop"; }

  platform::ScriptedPrompts prompts_;
  QTemporaryDir dir_;
  std::string folder_;
  std::string page_;

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    page_ = dir_.filePath("page.htm").toStdString();
    std::ofstream(page_) << "<b>x</b>";
  }

  void init() {
    prompts_.Clear();
    folder_ = dir_.filePath("applications").toStdString();
    QDir(QString::fromStdString(folder_)).removeRecursively();
  }

  void cleanup() {
    QCOMPARE(prompts_.unexpected(), 0);
    QVERIFY(prompts_.AllAnswersUsed());
  }

  void theItemAddsAndRemovesTheVerbAndStartUpReadsIt() {
    auto w = Start();
    QVERIFY(w);
    QVERIFY(!Checked(*w));
    w->menus.explorerContextMenu->trigger();
    QVERIFY(Checked(*w));
    QVERIFY(QFile::exists(QString::fromStdString(EntryFile())));
    QCOMPARE(w->ReadRegString("htmlfile\\Shell\\Tavelline\\Command"), "\"" + kProgram + "\" \"%1\"");

    // The next start finds it, with a page or without one.
    QVERIFY(Checked(*Start()));
    QVERIFY(Checked(*Start(false)));

    w->menus.explorerContextMenu->trigger();
    QVERIFY(!Checked(*w));
    QVERIFY(!QFile::exists(QString::fromStdString(EntryFile())));
    QVERIFY(!Checked(*Start()));

    // Taken off behind the window's back: unchecking just shows the truth.
    w->menus.explorerContextMenu->trigger();
    QVERIFY(QFile::remove(QString::fromStdString(EntryFile())));
    w->menus.explorerContextMenu->trigger();
    QVERIFY(!Checked(*w));
    QVERIFY(prompts_.messages().empty());
  }

  void theOtherProgramsVerbIsTakenOverNotRemoved() {
    platform::DesktopEntries entries(folder_);
    QVERIFY(entries.Write("Tavelline", {"Open with Tavelline", "/usr/bin/tavel", {"text/html"}}));
    auto w = Start();
    QVERIFY(w);
    QVERIFY(!Checked(*w));  // the verb starts the other program
    w->menus.explorerContextMenu->trigger();
    QVERIFY(Checked(*w));
    platform::OpenWithEntry entry;
    QCOMPARE(entries.Read("Tavelline", &entry), platform::EntryState::Ours);
    QCOMPARE(entry.programPath, kProgram);

    // The other program registers again: this window unchecks without
    // removing its entry.
    QVERIFY(entries.Write("Tavelline", {"Open with Tavelline", "/usr/bin/tavel", {"text/html"}}));
    w->menus.explorerContextMenu->trigger();
    QVERIFY(!Checked(*w));
    QCOMPARE(entries.Read("Tavelline", &entry), platform::EntryState::Ours);
    QCOMPARE(entry.programPath, std::string("/usr/bin/tavel"));
    QVERIFY(prompts_.messages().empty());
  }

  void aChangeThatFailsIsReportedAndLeavesTheMarkTrue() {
    QDir().mkpath(QString::fromStdString(folder_));
    const std::string foreign = "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine %f\n";
    std::ofstream(EntryFile(), std::ios::binary) << foreign;
    auto w = Start();
    QVERIFY(w);
    prompts_.QueueAnswer(MessageAnswer::Ok);
    w->menus.explorerContextMenu->trigger();
    QVERIFY(!Checked(*w));
    QCOMPARE(Read(EntryFile()), foreign);
    QCOMPARE(prompts_.messages().size(), 1u);
    const platform::MessageRequest& message = prompts_.messages()[0];
    QCOMPARE(message.icon, platform::MessageIcon::Critical);
    QCOMPARE(message.buttons, platform::MessageButtons::Ok);
    QCOMPARE(message.title, std::string("Explorer Context Menu"));
    QVERIFY(message.text.starts_with("The \"Open with\" entry could not be added"));
    QVERIFY(message.text.ends_with("\r\n" + EntryFile()));

    // A folder that cannot be made: a file stands in its place.
    QVERIFY(QFile::remove(QString::fromStdString(EntryFile())));
    QDir(QString::fromStdString(folder_)).removeRecursively();
    std::ofstream(folder_) << "x";
    prompts_.Clear();
    prompts_.QueueAnswer(MessageAnswer::Ok);
    w->menus.explorerContextMenu->trigger();
    QVERIFY(!Checked(*w));
    QCOMPARE(prompts_.messages().size(), 1u);
    QCOMPARE(prompts_.messages()[0].text, "The \"Open with\" entry could not be written:\r\n" + EntryFile());
    QFile::remove(QString::fromStdString(folder_));
  }
};

QTEST_MAIN(MainWindowExplorerVerbTest)
#include "MainWindowExplorerVerbTest.moc"
