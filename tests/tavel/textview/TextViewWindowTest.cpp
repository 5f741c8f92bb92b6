// The text view driven from the main window: opening it with F2, choosing
// and editing pieces, and the exact bytes it writes back when it closes.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "platform/ScriptedPrompts.h"
#include "tavel/shell/AppPaths.h"
#include "tavel/shell/MainWindow.h"
#include "tavel/shell/SourceEditorWidget.h"
#include "tavel/textview/TextViewWindow.h"

using platform::MessageAnswer;
using tavel::MainWindow;
using tavel::TextViewWindow;

namespace {

const std::string kPage =
    "<html>\r\n<body>\r\n"
    "\t<p>Gr&uuml;&szlig;e &amp; mehr</p>\r\n"
    "\t<!-- a > b -->\r\n"
    "\t<pre> keep\tme </pre>\n"
    "<b>  Hello  </b>\r\n"
    "\tline one\r\n"
    "\tline two\n"
    "</body>\r\n</html>\r\n";

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

QStringList Entries(const QListWidget* list) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
  return entries;
}

// Types "ä" as a keyboard with that key gives it.
void TypeUmlaut(QWidget* widget) {
  QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_Adiaeresis, QString::fromUtf8("ä"), Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_Adiaeresis, QString::fromUtf8("ä"), Qt::NoModifier);
}

void ClickEntry(QListWidget* list, int row) {
  const QRect place = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

}  // namespace

class TextViewWindowTest : public QObject {
  Q_OBJECT

 private:
  // A shown, active main window over kPage and the text view definitions.
  std::unique_ptr<MainWindow> Start(const std::string& bytes = kPage) {
    const std::string page = dir_.filePath("page.htm").toStdString();
    WriteFile(page, bytes);
    auto window = std::make_unique<MainWindow>(prompts_);
    const auto program = tavel::MakeProgramPathRecord(TAVELLINE_FIXTURES "/textview/tavel", "");
    if (!window->Load("tavel " + page, program)) return nullptr;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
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

  // The write-back of a UTF-8 page with every line-end style is undone to
  // its exact bytes.
  void undoOfTheWriteBackRestoresMixedLineEndsAndUtf8() {
    const std::string page = "<p>caf\xC3\xA9\r</p>\n<p>\xE6\x97\xA5\xE6\x9C\xAC\r\n</p>\r<p>x</p>\n";
    auto w = Start(page);
    QVERIFY(w);
    QTest::keyClick(w->tMain, Qt::Key_F2);
    TextViewWindow* view = w->frmTextIt;
    QVERIFY(view);
    ClickEntry(view->eList, 1);
    view->eText->SetSelection(0, 0);
    QTest::keyClicks(view->eText, "!");
    view->close();
    QVERIFY(w->tMain->Bytes() == "<p>caf\xC3\xA9\r</p>\n<p>!\xE6\x97\xA5\xE6\x9C\xAC\r\n</p>\r<p>x</p>\n");
    w->tMain->undo();
    QVERIFY(w->tMain->Bytes() == page);
  }

  void editedPiecesAreWrittenBackAndNothingElse() {
    auto w = Start();
    QVERIFY(w);
    QVERIFY(!w->Modified());
    QTest::keyClick(w->tMain, Qt::Key_F2);
    TextViewWindow* view = w->frmTextIt;
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(!w->isEnabled());
    QVERIFY(w->Modified());  // opening the view counts as a change
    QVERIFY(w->menus.mFMenu[4]->isEnabled());
    QCOMPARE(view->windowTitle(), QStringLiteral("Tavelline HTML Editor"));
    QCOMPARE(Entries(view->eList),
             (QStringList{QString::fromUtf8("Grüße & mehr"), "Hello", "line one line two"}));
    QCOMPARE(view->CurrentPiece(), -1);
    QVERIFY(view->eText->isReadOnly());

    ClickEntry(view->eList, 0);
    QCOMPARE(view->CurrentPiece(), 0);
    QCOMPARE(view->eText->Bytes(), std::string("Gr\xFC\xDF" "e & mehr"));
    view->eText->SetSelection(static_cast<long>(view->eText->Bytes().size()), 0);
    QTest::keyClicks(view->eText, " < \"bald\" ");
    TypeUmlaut(view->eText);

    ClickEntry(view->eList, 2);
    QCOMPARE(view->CurrentPiece(), 2);
    QCOMPARE(view->eList->item(0)->text(), QString::fromUtf8("Grüße & mehr < \"bald\" ä"));
    QCOMPARE(view->eText->Bytes(), std::string("line one\r\nline two"));
    view->eText->SetSelection(8, 0);
    QTest::keyClick(view->eText, Qt::Key_Return);
    QTest::keyClicks(view->eText, "new line");

    view->close();
    QVERIFY(!w->frmTextIt);
    QVERIFY(w->isEnabled());
    QCOMPARE(w->tMain->Bytes(),
             std::string("<html>\r\n<body>\r\n"
                         "\t<p>Gr&uuml;&szlig;e &amp; mehr &lt; &quot;bald&quot; &auml;</p>\r\n"
                         "\t<!-- a > b -->\r\n"
                         "\t<pre> keep\tme </pre>\n"
                         "<b>  Hello  </b>\r\n"
                         "\tline one\r\n"
                         "new line\r\n"
                         "\tline two\n"
                         "</body>\r\n</html>\r\n"));
    w->tMain->undo();  // the write-back is one edit
    QCOMPARE(w->tMain->Bytes(), kPage);
  }

  // Typed text is written in the page's encoding: UTF-8 as UTF-8, windows-
  // 1252's typographic characters as their bytes, the rest as references.
  void typedTextIsWrittenInThePagesEncoding_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("utf-8") << QByteArray("<meta charset=utf-8><p>Gr&uuml;\xC3\x9F" "e \xE6\x97\xA5</p>")
                           << QStringLiteral(u"Grüße 日") << QStringLiteral(u"é日ä")
                           << QByteArray("<meta charset=utf-8><p>Gr&uuml;\xC3\x9F" "e \xE6\x97\xA5\xC3\xA9\xE6\x97\xA5&auml;</p>");
    QTest::newRow("western") << QByteArray("<p>caf\xE9 \x80</p>") << QStringLiteral(u"café €")
                             << QStringLiteral(u"€–“x”日")
                             << QByteArray("<p>caf\xE9 \x80\x80\x96\x93x\x94&#26085;</p>");
  }

  void typedTextIsWrittenInThePagesEncoding() {
    QFETCH(QByteArray, page);
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QByteArray, written);
    auto w = Start(page.toStdString());
    QVERIFY(w);
    QTest::keyClick(w->tMain, Qt::Key_F2);
    TextViewWindow* view = w->frmTextIt;
    QVERIFY(view);
    QCOMPARE(view->eList->item(0)->text(), entry);
    ClickEntry(view->eList, 0);
    view->eText->SetSelection(static_cast<long>(view->eText->Bytes().size()), 0);
    for (const QChar c : typed) {
      QTest::sendKeyEvent(QTest::Press, view->eText, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, view->eText, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    view->close();
    QCOMPARE(QByteArray::fromStdString(w->tMain->Bytes()), written);
  }

  void closingWithoutEditsChangesNoByte() {
    auto w = Start();
    QVERIFY(w);
    w->menus.mEMenu[5]->trigger();
    QVERIFY(w->frmTextIt);
    ClickEntry(w->frmTextIt->eList, 1);
    ClickEntry(w->frmTextIt->eList, 0);
    QCOMPARE(w->frmTextIt->eList->item(1)->text(), QStringLiteral("Hello"));
    w->frmTextIt->close();
    QVERIFY(w->isEnabled());
    QCOMPARE(w->tMain->Bytes(), kPage);
    QVERIFY(w->Modified());
  }

  void closingTheMainWindowClosesTheViewFirst() {
    auto w = Start();
    QVERIFY(w);
    w->EditAsTextCommand();
    TextViewWindow* view = w->frmTextIt;
    ClickEntry(view->eList, 1);
    view->eText->SetSelection(0, 5);
    QTest::keyClicks(view->eText, "Bye");
    // The save question is about the text with the view's edit in it.
    prompts_.QueueAnswer(MessageAnswer::Cancel);
    QVERIFY(!w->close());
    QVERIFY(!w->frmTextIt);
    QVERIFY(w->isEnabled());
    QVERIFY(w->tMain->Bytes().find("<b>  Bye  </b>") != std::string::npos);
    QCOMPARE(prompts_.messages().back().text, std::string("Do you want to save your document?"));
    prompts_.QueueAnswer(MessageAnswer::No);
    QVERIFY(w->close());
  }

  void theListAndTheBoxShareTheWindow() {
    auto w = Start();
    QVERIFY(w);
    w->EditAsTextCommand();
    TextViewWindow* view = w->frmTextIt;
    view->resize(401, 300);
    QTRY_COMPARE(view->eList->geometry(), QRect(0, 0, 200, 300));
    QCOMPARE(view->eText->geometry(), QRect(200, 0, 201, 300));
    view->close();
  }
};

QTEST_MAIN(TextViewWindowTest)
#include "TextViewWindowTest.moc"
