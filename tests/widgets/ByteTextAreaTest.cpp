// The text area reports every edit once it is done, however it was made;
// loads keep the exact bytes and start a new history; a whole new text
// replaces only what differs, as one undo step that restores the exact
// bytes; and screen readers read the text through the area's own cheap
// interface, in UTF-16 offsets.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

#include "widgets/ByteTextArea.h"

using widgets::ByteTextArea;
using html::Encoding;
using Sci = QsciScintillaBase;

namespace {

const std::string kMixedLines = "<p>one\r\ntwo\rthree\nfour\r\n\r\rfive\n";
// Two-, three- and four-byte characters, and a byte that is not UTF-8.
const std::string kUtf8 = "<p>caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 \xFF</p>\r\n<p>end</p>";

void Commit(ByteTextArea* area, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QCoreApplication::sendEvent(area, &event);
}

struct BeforeChange {
  long position;
  long length;
};

}  // namespace

class ByteTextAreaTest : public QObject {
  Q_OBJECT

 private slots:
  // Each way of editing is reported by the time it returns, with
  // linesChanged only when the number of lines changed.
  void everyEditIsReportedWhenItIsDone() {
    const struct {
      const char* name;
      std::function<void(ByteTextArea*)> edit;
      std::string text;
      bool linesChange;
    } cases[] = {
        {"typed key", [](ByteTextArea* a) { QTest::keyClick(a, 'x'); }, "ab\r\ncx", false},
        {"typed line break", [](ByteTextArea* a) { QTest::keyClick(a, Qt::Key_Return); }, "ab\r\nc\r\n", true},
        {"backspace over a line break",
         [](ByteTextArea* a) {
           a->SetSelection(4, 0);
           QTest::keyClick(a, Qt::Key_Backspace);
         },
         "abc", true},
        {"paste",
         [](ByteTextArea* a) {
           QApplication::clipboard()->setText(QStringLiteral("p\nq"));
           QTest::keyClick(a, 'V', Qt::ControlModifier);
         },
         "ab\r\ncp\r\nq", true},
        {"input method", [](ByteTextArea* a) { Commit(a, QStringLiteral("m")); }, "ab\r\ncm", false},
        {"InsertTyped", [](ByteTextArea* a) { a->InsertTyped(QStringLiteral("t")); }, "ab\r\nct", false},
        {"ReplaceRange", [](ByteTextArea* a) { a->ReplaceRange(0, 2, "Z"); }, "Z\r\nc", false},
        {"ReplaceBytes", [](ByteTextArea* a) { a->ReplaceBytes("ab\r\nc\r\nd"); }, "ab\r\nc\r\nd", true},
        {"undo",
         [](ByteTextArea* a) {
           a->ReplaceRange(0, 0, "u\r\n");
           a->undo();
         },
         "ab\r\nc", true},
        {"redo",
         [](ByteTextArea* a) {
           a->ReplaceRange(0, 0, "r");
           a->undo();
           a->redo();
         },
         "rab\r\nc", false},
        {"undo key",
         [](ByteTextArea* a) {
           QTest::keyClick(a, 'k');
           QTest::keyClick(a, 'Z', Qt::ControlModifier);
         },
         "ab\r\nc", false},
        {"SendScintilla, then ReportEdits",
         [](ByteTextArea* a) {
           a->SendScintilla(Sci::SCI_APPENDTEXT, 2UL, "\r\n");
           a->ReportEdits();
         },
         "ab\r\nc\r\n", true},
    };
    for (const auto& c : cases) {
      ByteTextArea area;
      area.show();
      area.setFocus();
      area.LoadBytes("ab\r\nc");
      area.SetSelection(5, 0);
      QSignalSpy text(&area, &QsciScintilla::textChanged);
      QSignalSpy lines(&area, &QsciScintilla::linesChanged);
      c.edit(&area);
      QVERIFY2(area.Bytes() == c.text, c.name);
      QVERIFY2(!text.isEmpty(), c.name);
      QVERIFY2(lines.isEmpty() != c.linesChange, c.name);
    }
  }

  void theHorizontalScrollBarFollowsTheLongestLine() {
    widgets::ByteTextArea area;
    area.resize(400, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QScrollBar* bar = area.horizontalScrollBar();
    // The editor measures lines as it draws them and widens the bar on a
    // timer shortly after.
    const auto range = [&] {
      area.viewport()->repaint();
      QTest::qWait(200);
      return bar->maximum();
    };
    area.LoadBytes("<p>short</p>\r\n<p>lines</p>\r\n");
    QCOMPARE(range(), 0);
    area.LoadBytes("<p>" + std::string(300, 'x') + "</p>\r\n");
    const int wide = range();
    QVERIFY(wide > 0);
    area.LoadBytes("<p>" + std::string(600, 'x') + "</p>\r\n");
    QVERIFY(range() > wide);
    area.LoadBytes("<p>short again</p>");  // a new page is measured anew
    QCOMPARE(range(), 0);
  }

  void loadKeepsTheBytesAndStartsANewHistory() {
    for (const std::string& page : {kMixedLines, kUtf8, std::string("a\0b\r\n\0", 6), std::string()}) {
      ByteTextArea area;
      area.LoadBytes("earlier text");
      area.SetSelection(5, 0);
      QTest::keyClick(&area, 'x');
      QSignalSpy text(&area, &QsciScintilla::textChanged);
      area.LoadBytes(page);
      QVERIFY(area.Bytes() == page);
      QCOMPARE(area.SendScintilla(Sci::SCI_CANUNDO), 0L);
      QCOMPARE(area.SendScintilla(Sci::SCI_GETMODIFY), 0L);
      QCOMPARE(area.SelectionStart(), 0L);
      QCOMPARE(area.SelectionLength(), 0L);
      QCOMPARE(text.count(), 1);
      // The history starts after the load: one key, one undo, the page again.
      QTest::keyClick(&area, 'y');
      area.undo();
      QVERIFY(area.Bytes() == page);
      QCOMPARE(area.SendScintilla(Sci::SCI_CANUNDO), 0L);
    }
  }

  // Only the differing span is edited, as one undo step that gives back
  // the exact bytes; a text written back unchanged still counts as an edit.
  void replaceBytesEditsOnlyTheChangeAsOneUndoStep() {
    const struct {
      const char* name;
      std::string before;
      std::string after;
      Encoding encoding;
      long largestChange;
    } cases[] = {
        {"mixed line ends", kMixedLines, "<p>one\r\ntwo\r\n\tthree\nfour\r\n\r\rfive\n", Encoding::Western, 3},
        {"UTF-8", kUtf8, "<p>caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 \xFF</p>\r\n\t<p>end</p>",
         Encoding::Utf8, 1},
        {"UTF-8 character changed", kUtf8, "<p>caf\xC3\xA8 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 \xFF</p>\r\n<p>end</p>",
         Encoding::Utf8, 1},
        {"unchanged", kMixedLines, kMixedLines, Encoding::Western, 1},
        {"unchanged, starting with a UTF-8 character", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", Encoding::Utf8, 2},
        {"to nothing", kMixedLines, "", Encoding::Western, static_cast<long>(kMixedLines.size())},
        {"from nothing", "", kMixedLines, Encoding::Western, static_cast<long>(kMixedLines.size())},
    };
    for (const auto& c : cases) {
      ByteTextArea area;
      area.resize(300, 100);
      area.show();
      area.SetEncoding(c.encoding);
      area.LoadBytes(c.before);
      area.SetSelection(static_cast<long>(c.before.size()), 0);
      area.setFirstVisibleLine(3);
      std::vector<BeforeChange> changes;
      connect(&area, &QsciScintillaBase::SCN_MODIFIED, &area,
              [&changes](int position, int, const char*, int length) { changes.push_back({position, length}); });
      QSignalSpy text(&area, &QsciScintilla::textChanged);
      area.ReplaceBytes(c.after);
      QVERIFY2(area.Bytes() == c.after, c.name);
      QVERIFY2(!text.isEmpty() || (c.before.empty() && c.after.empty()), c.name);
      for (const BeforeChange& change : changes) QVERIFY2(change.length <= c.largestChange, c.name);
      QCOMPARE(area.SelectionStart(), 0L);
      QCOMPARE(area.firstVisibleLine(), 0);
      QCOMPARE(area.SendScintilla(Sci::SCI_GETMODIFY), 1L);
      area.undo();
      QVERIFY2(area.Bytes() == c.before, c.name);
      QVERIFY2(!area.SendScintilla(Sci::SCI_CANUNDO), c.name);
      area.redo();
      QVERIFY2(area.Bytes() == c.after, c.name);
    }
  }

  // The interface is the area's own: text, caret and lines in UTF-16
  // offsets over a UTF-8 page, and windows-1252 characters in a Western one.
  void screenReadersReadTheTextInUtf16Offsets() {
    ByteTextArea area;
    area.show();
    area.SetEncoding(Encoding::Utf8);
    const std::string page = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\r\nb";
    area.LoadBytes(page);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&area);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text);
    const QString shown = QStringLiteral(u"a\u00e9\u65e5\U0001F600\r\nb");
    QCOMPARE(text->characterCount(), shown.size());
    QCOMPARE(text->text(0, text->characterCount()), shown);
    QCOMPARE(text->text(1, 3), QStringLiteral(u"\u00e9\u65e5"));
    area.SetSelection(static_cast<long>(page.size()) - 1, 0);
    QCOMPARE(text->cursorPosition(), shown.size() - 1);
    text->setCursorPosition(2);
    QCOMPARE(area.SelectionStart(), 3L);
    text->setSelection(0, 1, 5);
    QCOMPARE(area.SelectionStart(), 1L);
    QCOMPARE(area.SelectionLength(), 9L);
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(2, QAccessible::LineBoundary, &start, &end), shown.left(7));
    QCOMPARE(start, 0);
    QCOMPARE(end, 7);
    QCOMPARE(text->textAtOffset(7, QAccessible::LineBoundary, &start, &end), QStringLiteral("b"));
    QCOMPARE(start, 7);

    ByteTextArea western;
    western.LoadBytes("x\x80y");
    QAccessibleTextInterface* westernText = QAccessible::queryAccessibleInterface(&western)->textInterface();
    QCOMPARE(westernText->text(0, 3), QStringLiteral(u"x\u20acy"));
  }
};

QTEST_MAIN(ByteTextAreaTest)
#include "ByteTextAreaTest.moc"
