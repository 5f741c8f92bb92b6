// How Tavel shows its source: syntax colours and line numbers, each a
// remembered choice of the Edit menu, and the marks on the tag at the caret
// and its partner.

#include <Qsci/qscilexerhtml.h>
#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "platform/ScriptedPrompts.h"
#include "widgets/SourceDecorations.h"
#include "platform/UserSettings.h"
#include "tavel/shell/AppPaths.h"
#include "tavel/shell/MainWindow.h"
#include "tavel/shell/SourceEditorWidget.h"

using widgets::SourceDecorations;
using tavel::MainWindow;

class SourceDisplayTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> Start(const std::string& page) {
    const std::string path = home_.filePath("page.htm").toStdString();
    std::ofstream(path, std::ios::binary) << page;
    auto window = std::make_unique<MainWindow>(prompts_);
    const auto program = tavel::MakeProgramPathRecord(TAVELLINE_FIXTURES "/window-tools/tavel", "");
    if (!window->Load("tavel " + path, program)) return nullptr;
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    return window;
  }

  static bool Marked(MainWindow* w, int indicator, long pos) {
    return w->tMain->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, indicator, pos) != 0;
  }

  // How each byte of the page is drawn: its style's font, size, weight,
  // slant and colours; then the caret's colour.
  static QStringList Look(MainWindow* w) {
    using Sci = QsciScintillaBase;
    auto* area = w->tMain;
    area->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    QStringList look;
    const long length = area->SendScintilla(Sci::SCI_GETLENGTH);
    for (long pos = 0; pos < length; ++pos) {
      const unsigned long style = area->SendScintilla(Sci::SCI_GETSTYLEAT, pos);
      char font[256] = {};
      area->SendScintilla(Sci::SCI_STYLEGETFONT, style, static_cast<void*>(font));
      look << QStringLiteral("%1: %2 %3pt bold %4 italic %5 fore %6 back %7")
                  .arg(pos)
                  .arg(QString::fromLatin1(font))
                  .arg(area->SendScintilla(Sci::SCI_STYLEGETSIZEFRACTIONAL, style))
                  .arg(area->SendScintilla(Sci::SCI_STYLEGETWEIGHT, style))
                  .arg(area->SendScintilla(Sci::SCI_STYLEGETITALIC, style))
                  .arg(area->SendScintilla(Sci::SCI_STYLEGETFORE, style))
                  .arg(area->SendScintilla(Sci::SCI_STYLEGETBACK, style));
    }
    look << QStringLiteral("caret %1").arg(area->SendScintilla(Sci::SCI_GETCARETFORE));
    return look;
  }

  platform::ScriptedPrompts prompts_;
  QTemporaryDir home_;

 private slots:
  void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath("config"))); }

  void coloursAndLineNumbersAreOnAtFirstAndRememberedAfterARestart() {
    const std::string page = "<p class=\"a\">x &amp; y<!-- c --></p>\r\n";
    {
      auto w = Start(page);
      QVERIFY(w);
      QVERIFY(w->menus.mSyntaxColours->isChecked() && w->menus.mLineNumbers->isChecked());
      QVERIFY(qobject_cast<QsciLexerHTML*>(w->tMain->lexer()));
      QVERIFY(w->tMain->marginWidth(0) > 0);
      // The lexer styles the page; it does not change a byte of it.
      w->tMain->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
      QCOMPARE(w->tMain->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 1L), long(QsciLexerHTML::Tag));
      QCOMPARE(w->tMain->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 3L), long(QsciLexerHTML::Attribute));
      QCOMPARE(w->tMain->Bytes(), page);
      QVERIFY(!w->Modified());

      w->menus.mSyntaxColours->trigger();
      w->menus.mLineNumbers->trigger();
      QVERIFY(!w->tMain->lexer());
      QCOMPARE(w->tMain->marginWidth(0), 0);
      QCOMPARE(w->tMain->Bytes(), page);
    }
    const platform::UserSettings stored("tavel");
    QVERIFY(stored.Path().starts_with(home_.filePath("config").toStdString()));
    QVERIFY(!stored.ReadFlag("SyntaxColours", true));
    {
      auto w = Start(page);
      QVERIFY(w);
      QVERIFY(!w->menus.mSyntaxColours->isChecked() && !w->menus.mLineNumbers->isChecked());
      QVERIFY(!w->tMain->lexer());
      QCOMPARE(w->tMain->marginWidth(0), 0);
      w->menus.mSyntaxColours->trigger();  // back on, and so it stays
    }
    auto w = Start(page);
    QVERIFY(w);
    QVERIFY(w->tMain->lexer());
    QVERIFY(!w->menus.mLineNumbers->isChecked());
  }

  void turningColoursOffLooksAsStartingWithThemOff() {
    const std::string page = "<!DOCTYPE html>\r\n<p class=\"a\">x &amp; y<!-- c --></p>\r\n<script>var a = 1;</script>\r\n";
    QStringList toggled;
    {
      auto w = Start(page);
      QVERIFY(w);
      if (!w->menus.mSyntaxColours->isChecked()) w->menus.mSyntaxColours->trigger();
      QVERIFY(w->tMain->lexer());
      Look(w.get());  // styled by the lexer
      w->menus.mSyntaxColours->trigger();
      toggled = Look(w.get());
    }
    auto w = Start(page);  // remembered off
    QVERIFY(w);
    QVERIFY(!w->tMain->lexer());
    QCOMPARE(toggled, Look(w.get()));
    w->menus.mSyntaxColours->trigger();
  }

  void theRefreshMarksTheTagAtTheCaretAndItsPartner() {
    //                      0         1         2
    //                      0123456789012345678901234567
    const std::string page = "<td><p>a</p><p>b</td>";
    auto w = Start(page);
    QVERIFY(w);
    w->tMain->SetSelection(9, 0);  // in </p>
    w->RefreshTagInspector(false, false);
    QVERIFY(Marked(w.get(), SourceDecorations::kPairIndicator, 4));   // <p>
    QVERIFY(Marked(w.get(), SourceDecorations::kPairIndicator, 11));  // </p>
    QVERIFY(!Marked(w.get(), SourceDecorations::kPairIndicator, 0));

    w->tMain->SetSelection(13, 0);  // in the second <p>, never closed
    w->RefreshTagInspector(false, false);
    QVERIFY(Marked(w.get(), SourceDecorations::kUnpairedIndicator, 13));
    QVERIFY(!Marked(w.get(), SourceDecorations::kPairIndicator, 4));  // the old marks are gone

    w->tMain->SetSelection(16, 0);  // in text: no mark at all
    w->RefreshTagInspector(false, false);
    QVERIFY(!Marked(w.get(), SourceDecorations::kUnpairedIndicator, 13));
    QCOMPARE(w->tMain->Bytes(), page);
  }
};

QTEST_MAIN(SourceDisplayTest)
#include "SourceDisplayTest.moc"
