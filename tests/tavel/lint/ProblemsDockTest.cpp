// Debug > Problems in Tavel's main window: the list below the source, its
// rows, the marks in the source, choosing a row, following the text after
// an edit, and closing the list; and a page opened at the place a line of
// the list (or of tavel-tool lint) names.

#include <QAction>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <fstream>

#include "platform/ScriptedPrompts.h"
#include "tavel/lint/ProblemsDock.h"
#include "tavel/shell/AppPaths.h"
#include "tavel/shell/MainWindow.h"
#include "tavel/shell/SourceEditorWidget.h"

using tavel::MainWindow;
using tavel::ProblemsDock;

class ProblemsDockTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> Start(const std::string& page, const std::string& before = "",
                                    const std::string& after = "") {
    const std::string path = home_.filePath("page.htm").toStdString();
    std::ofstream(path, std::ios::binary) << page;
    auto window = std::make_unique<MainWindow>(prompts_);
    const auto program = tavel::MakeProgramPathRecord(TAVELLINE_BIN_DIR "/tavel", "");
    if (!window->Load("tavel " + before + path + after, program)) return nullptr;
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    return window;
  }

  static QStringList Row(MainWindow* w, int row) {
    QTreeWidgetItem* item = w->problems->eProblems->topLevelItem(row);
    QStringList texts;
    for (int column = 0; column < 4; ++column) texts << item->text(column);
    return texts;
  }

  static long At(MainWindow* w, int message, long a, long b = 0) { return w->tMain->SendScintilla(message, a, b); }

  platform::ScriptedPrompts prompts_;
  QTemporaryDir home_;

 private slots:
  void listShowsMarksAndSelectsTheFindings() {
    // Line 2: an unknown attribute (col 10) and a link to a file that is not there.
    const std::string page =
        "<!DOCTYPE html>\r\n<img alt=x heigth=5 src=\"gone.png\">\r\n<p dir=up>x</p>\r\n";
    auto w = Start(page);
    QVERIFY(w);
    QVERIFY(!w->problems);
    w->menus.mProblems->trigger();
    QVERIFY(w->problems && w->problems->isVisible());
    QCOMPARE(w->problems->eProblems->topLevelItemCount(), 3);
    QCOMPARE(Row(w.get(), 0), QStringList({"2", "12", "warning", "<img> takes no attribute heigth; did you mean height? [unknown-attribute]"}));
    QCOMPARE(Row(w.get(), 1)[3], QStringLiteral("\"gone.png\" names no file (looked for ") + home_.path() +
                                     QStringLiteral("/gone.png) [missing-file]"));
    QCOMPARE(Row(w.get(), 2)[2], QStringLiteral("warning"));
    // The list lies below the source.
    QVERIFY(w->problems->geometry().top() >= w->tMain->mapTo(w.get(), QPoint(0, w->tMain->height())).y() - 1);

    // Underlined in the source, with a mark in the margin on their lines.
    QVERIFY(At(w.get(), QsciScintillaBase::SCI_INDICATORVALUEAT, ProblemsDock::kWarningIndicator, 28) != 0);
    QVERIFY(At(w.get(), QsciScintillaBase::SCI_INDICATORVALUEAT, ProblemsDock::kErrorIndicator, 42) != 0);
    QCOMPARE(At(w.get(), QsciScintillaBase::SCI_INDICATORVALUEAT, ProblemsDock::kErrorIndicator, 5), 0L);
    QVERIFY(At(w.get(), QsciScintillaBase::SCI_MARKERGET, 1) & (1 << ProblemsDock::kErrorMarker));
    QCOMPARE(At(w.get(), QsciScintillaBase::SCI_MARKERGET, 0), 0L);

    // Enter on a row selects the spot in the source.
    w->problems->eProblems->setCurrentItem(w->problems->eProblems->topLevelItem(2));
    QTest::keyClick(w->problems->eProblems, Qt::Key_Return);
    QCOMPARE(w->tMain->SelectionStart(), long(page.find("up")));
    QCOMPARE(w->tMain->SelectionLength(), 2L);
    QVERIFY(w->tMain->hasFocus());

    // The list follows the text at the next refresh.
    w->tMain->SetSelection(static_cast<long>(page.size()), 0);
    w->tMain->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 7, "<blink>");
    QVERIFY(w->problems->eProblems->topLevelItemCount() == 3);
    w->RefreshTagInspector(false, false);
    QCOMPARE(w->problems->eProblems->topLevelItemCount(), 4);
    QCOMPARE(Row(w.get(), 3)[3], QStringLiteral("unknown tag <blink>; did you mean <link>? [unknown-tag]"));

    // Closed, the list takes its marks with it and the menu item says so.
    w->problems->close();
    QVERIFY(!w->menus.mProblems->isChecked());
    QCOMPARE(At(w.get(), QsciScintillaBase::SCI_INDICATORVALUEAT, ProblemsDock::kWarningIndicator, 28), 0L);
    QCOMPARE(At(w.get(), QsciScintillaBase::SCI_MARKERGET, 1), 0L);
    // A refresh while it is closed checks nothing and marks nothing.
    w->RefreshTagInspector(false, false);
    QCOMPARE(At(w.get(), QsciScintillaBase::SCI_MARKERGET, 1), 0L);
    w->menus.mProblems->trigger();
    QVERIFY(w->problems->isVisible());
    QCOMPARE(w->problems->eProblems->topLevelItemCount(), 4);
  }

  void pageOpensAtTheNamedPlace() {
    const std::string page = "<p>\r\n<b>bold</b>\n<i>x</i>\rend";
    const struct {
      const char* before;
      const char* after;
      long caret;
    } cases[] = {
        {"+2:4 ", "", 8},     // line 2, fourth byte
        {"+3 ", "", 17},      // a lone LF ends line 2
        {"", ":4:2", 27},     // a lone CR ends line 3
        {"", ":2:99", 16},    // a column past the line's end: its end
        {"+99:1 ", "", 26},   // a line past the end: the last line
        {"", "", 0},
    };
    for (const auto& c : cases) {
      auto w = Start(page, c.before, c.after);
      QVERIFY(w);
      QCOMPARE(w->tMain->Bytes(), page);
      QCOMPARE(w->tMain->SelectionStart(), c.caret);
    }
  }
};

QTEST_MAIN(ProblemsDockTest)
#include "ProblemsDockTest.moc"
