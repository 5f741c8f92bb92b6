// How TavelOne shows its page: syntax colours and line numbers, switched in
// the Options menu and remembered for the next start.

#include <Qsci/qscilexerhtml.h>
#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "platform/ScriptedPrompts.h"
#include "widgets/SourceDecorations.h"
#include "tavelone/shell/MainWindow.h"
#include "tavelone/shell/TextBoxControl.h"

using tavelone::MainWindow;

class SourceDisplayTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> Start() {
    const std::string path = dir_.filePath("page.htm").toStdString();
    std::ofstream(path, std::ios::binary) << kPage;
    auto window = std::make_unique<MainWindow>(prompts_);
    if (!window->Load(path, TAVELLINE_FIXTURES "/tavelone/tavelone.DEF")) return nullptr;
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    return window;
  }

  static constexpr const char* kPage = "<html>\r\n<b class=x>bold</b>\r\n</html>\r\n";
  platform::ScriptedPrompts prompts_;
  QTemporaryDir dir_;

 private slots:
  void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config"))); }

  void coloursAndLineNumbersSurviveARestart() {
    {
      auto w = Start();
      QVERIFY(w);
      QVERIFY(w->menus.syntaxColours->isChecked() && w->menus.lineNumbers->isChecked());
      QVERIFY(qobject_cast<QsciLexerHTML*>(w->HTX->lexer()));
      QVERIFY(w->HTX->marginWidth(0) > 0);
      w->menus.syntaxColours->trigger();
      QVERIFY(!w->HTX->lexer());
      QCOMPARE(w->HTX->Bytes(), std::string(kPage));
    }
    {
      auto w = Start();
      QVERIFY(w);
      QVERIFY(!w->menus.syntaxColours->isChecked() && w->menus.lineNumbers->isChecked());
      QVERIFY(!w->HTX->lexer());
      w->menus.lineNumbers->trigger();
      QCOMPARE(w->HTX->marginWidth(0), 0);
    }
    auto w = Start();
    QVERIFY(w);
    QVERIFY(!w->menus.lineNumbers->isChecked() && !w->menus.syntaxColours->isChecked());
    QCOMPARE(w->HTX->marginWidth(0), 0);
    QCOMPARE(prompts_.unexpected(), 0);
  }

  void theRefreshMarksTheTagAtTheCaretAndItsPartner() {
    auto w = Start();
    QVERIFY(w);
    const auto marked = [&](int indicator, long pos) {
      return w->HTX->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, indicator, pos) != 0;
    };
    const long end = static_cast<long>(std::string(kPage).find("</b>"));
    w->HTX->SetSelection(end + 2, 0);
    w->refrr();
    QVERIFY(marked(widgets::SourceDecorations::kPairIndicator, end));
    QVERIFY(marked(widgets::SourceDecorations::kPairIndicator, 8));  // <b class=x>
    w->HTX->SetSelection(1, 0);  // <html> is not tracked here
    w->refrr();
    QVERIFY(!marked(widgets::SourceDecorations::kPairIndicator, end));
    QCOMPARE(w->HTX->Bytes(), std::string(kPage));
  }
};

QTEST_MAIN(SourceDisplayTest)
#include "SourceDisplayTest.moc"
