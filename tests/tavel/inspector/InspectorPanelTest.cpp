// The tag inspector in the main window: what a pause of the caret in a tag
// shows, the editor per attribute kind, and how an edit reaches its row.

#include "widgets/QtText.h"
#include "platform/ScriptedPrompts.h"
#include "tavel/inspector/ColorPicker.h"
#include "tavel/inspector/HexValueBox.h"
#include "tavel/inspector/PaletteWidget.h"
#include "tavel/inspector/InspectorPanel.h"
#include "tavel/shell/AppPaths.h"
#include "tavel/shell/MainWindow.h"
#include "tavel/shell/SourceEditorWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

using tavel::MainWindow;

namespace {

QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// Clicks row of the attribute list as a user would.
void ClickRow(QListWidget* list, int row) {
  const QRect place = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

}  // namespace

class InspectorPanelTest : public QObject {
  Q_OBJECT

 private:
  // A shown window over the given definitions folder, holding text, with the
  // inspector refreshed for a caret just after the first occurrence of mark.
  std::unique_ptr<MainWindow> Open(const std::string& folder, const std::string& text,
                                   const std::string& mark) {
    const std::string page = dir_.filePath("page.htm").toStdString();
    std::ofstream(page, std::ios::binary) << text;
    auto window = std::make_unique<MainWindow>(prompts_);
    if (!window->Load("tavel " + page, tavel::MakeProgramPathRecord(folder + "tavel", ""))) return nullptr;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    window->tMain->setFocus();
    const std::size_t at = text.find(mark);
    if (at == std::string::npos) return nullptr;
    window->tMain->SetSelection(static_cast<long>(at + mark.size()), 0);
    window->RefreshTagInspector(false, false);
    return window;
  }

  std::unique_ptr<MainWindow> OpenFixture(const std::string& text, const std::string& mark) {
    return Open(TAVELLINE_FIXTURES "/window/", text, mark);
  }

  QWidget* VisibleEditor(const tavel::InspectorPanel* p) {
    QWidget* shown = nullptr;
    for (QWidget* editor : std::initializer_list<QWidget*>{p->eDropOnly, p->eDropMixed, p->eDropTxt,
                                                           p->eDropColor, p->eDropOther, p->eDropCheck,
                                                           p->eDropDisabled}) {
      if (editor->isVisible()) {
        if (shown) return nullptr;  // two editors at once
        shown = editor;
      }
    }
    return shown;
  }

  platform::ScriptedPrompts prompts_;
  QTemporaryDir dir_;

 private slots:
  void cleanup() {
    QCOMPARE(prompts_.unexpected(), 0);
    prompts_.Clear();
  }

  void caretInATagListsItsAttributes() {
    const std::string text = "<table border=1><tr>\r\n<td width=50 nowrap class=\"x y\">cell</td>";
    auto w = OpenFixture(text, "<td wi");
    QVERIFY(w);
    auto* p = w->panel;
    QCOMPARE(w->CurTagName, std::string("td"));
    QCOMPARE(w->CurTagStart, static_cast<long>(text.find("<td") + 1));
    QCOMPARE(p->eLabel->text(), QStringLiteral("Cell"));
    QCOMPARE(Rows(p->lArgList), (QStringList{"width: 50", "nowrap:  NOWRAP ", "*Other: class=\"x y\""}));
    QCOMPARE(p->lArgList->currentRow(), 0);
    // Related tags share the group word "table".
    QVERIFY(p->eButton[0]->isEnabled());
    QCOMPARE(p->mX->actions().size(), 1);
    QCOMPARE(p->mX->actions()[0]->text(), QStringLiteral("table\tTable"));
    // The element path: table is open, td is the innermost.
    QCOMPARE(Rows(p->OPX), (QStringList{"<table border=1>"}));
    // The refresh leaves the keyboard in the source.
    QVERIFY(w->tMain->hasFocus());
    QCOMPARE(VisibleEditor(p), p->eDropTxt);
    QCOMPARE(p->eDropTxt->text(), QStringLiteral("50"));
    QVERIFY(p->eDropInfo->text().startsWith(QStringLiteral("Width")));
  }

  void noTagShowsNothing() {
    auto w = OpenFixture("<p>text here</p>", "text");
    QVERIFY(w);
    auto* p = w->panel;
    QCOMPARE(p->lArgList->count(), 0);
    QCOMPARE(p->eLabel->text(), QString());
    QVERIFY(!p->eButton[0]->isEnabled());
    QCOMPARE(VisibleEditor(p), p->eDropDisabled);
    QCOMPARE(Rows(p->OPX), (QStringList{"<p>"}));
  }

  void dropListNormalisesTheValueAndStoresAChoice() {
    auto w = OpenFixture("<p align=Center>x</p>", "<p al");
    QVERIFY(w);
    auto* p = w->panel;
    QCOMPARE(VisibleEditor(p), p->eDropOnly);
    QCOMPARE(Items(p->eDropOnly), (QStringList{"", "left", "right", "center"}));
    QCOMPARE(p->eDropOnly->currentText(), QStringLiteral("center"));
    QCOMPARE(p->lArgList->item(0)->text(), QStringLiteral("align: center"));
    p->eDropOnly->setCurrentIndex(1);
    QCOMPARE(p->Rows()[0].value, std::string("left"));
    QCOMPARE(p->lArgList->item(0)->text(), QStringLiteral("align: left"));
    QVERIFY(w->tMain->Bytes() == "<p align=Center>x</p>");  // the document waits for Apply
  }

  void choosingARowShowsItsEditor_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("editor");
    QTest::newRow("width: SIZE") << 0 << "eDropTxt";
    QTest::newRow("nowrap: KEYWORD") << 1 << "eDropCheck";
    QTest::newRow("*Other") << 2 << "eDropOther";
  }

  void choosingARowShowsItsEditor() {
    QFETCH(int, row);
    QFETCH(QString, editor);
    auto w = OpenFixture("<td width=5 nowrap>", "<td w");
    QVERIFY(w);
    ClickRow(w->panel->lArgList, row);
    QWidget* shown = VisibleEditor(w->panel);
    QVERIFY(shown);
    QCOMPARE(shown->objectName(), editor);
    // The list keeps the keyboard; Enter hands it to the editor.
    QVERIFY(w->panel->lArgList->hasFocus());
    QTest::keyClick(w->panel->lArgList, Qt::Key_Return);
    QVERIFY(shown->hasFocus());
  }

  // The arrow keys walk the rows and the editor follows; Tab moves into it.
  void arrowKeysWalkTheRowsAndTabEntersTheEditor() {
    auto w = OpenFixture("<td width=5 nowrap>", "<td w");
    QVERIFY(w);
    auto* list = w->panel->lArgList;
    ClickRow(list, 0);
    QCOMPARE(VisibleEditor(w->panel), w->panel->eDropTxt);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(VisibleEditor(w->panel), w->panel->eDropCheck);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(VisibleEditor(w->panel), w->panel->eDropOther);
    QVERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(w->panel->eDropCheck->hasFocus());
  }

  // Dead keys, compose and input methods commit text without key presses;
  // it passes through the same filter as typed keys.
  void committedTextIsFilteredLikeKeys() {
    const std::string data = TAVELLINE_DATA "/tavel/";
    auto w = Open(data, "<body bgcolor=\"#500000\"><font size=3>", "<body b");
    QVERIFY(w);
    auto* p = w->panel;
    const int row = Rows(p->lArgList).indexOf(QStringLiteral("bgcolor: #500000"));
    QVERIFY(row >= 0);
    ClickRow(p->lArgList, row);
    const auto commit = [](QWidget* box, const QString& text) {
      box->setFocus();
      QInputMethodEvent event;
      event.setCommitString(text);
      QApplication::sendEvent(box, &event);
    };
    p->ECOLVAL->setText(QStringLiteral("5"));
    commit(p->ECOLVAL, QStringLiteral("g\u00e9"));
    QCOMPARE(p->ECOLVAL->text(), QStringLiteral("5"));
    commit(p->ECOLVAL, QStringLiteral("xA"));
    QCOMPARE(p->ECOLVAL->text(), QStringLiteral("5A"));
    QCOMPARE(p->Rows()[static_cast<std::size_t>(row)].value, std::string("#5A0000"));
    p->eColor[0]->eText->setCursorPosition(0);
    commit(p->eColor[0]->eText, QStringLiteral("g"));
    QCOMPARE(p->eColor[0]->Value(), 0x5A);

    auto f = OpenFixture("<td width=5 nowrap><font size=3>", "<td w");
    QVERIFY(f);
    f->panel->eDropTxt->end(false);
    commit(f->panel->eDropTxt, QStringLiteral("x\u00e91 "));  // SIZE: digits only
    QCOMPARE(f->panel->eDropTxt->text(), QStringLiteral("51"));
    QCOMPARE(f->panel->Rows()[0].value, std::string("51"));
  }

  void typedKeysAreFilteredByKind() {
    auto w = OpenFixture("<td width=5 nowrap>", "<td w");
    QVERIFY(w);
    auto* box = w->panel->eDropTxt;
    box->setFocus();
    box->end(false);
    QTest::keyClicks(box, "0% x\"9");  // SIZE takes digits only
    QCOMPARE(box->text(), QStringLiteral("509"));
    QCOMPARE(w->panel->Rows()[0].value, std::string("509"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(w->panel->lArgList->item(0)->text(), QStringLiteral("width: 50"));
    // Delete and Tab carry control characters as text on X11; they still work.
    box->setCursorPosition(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    QApplication::sendEvent(box, &del);
    QCOMPARE(box->text(), QStringLiteral("0"));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(box, &tab);
    QVERIFY(!box->hasFocus());  // Tab moves on instead of being swallowed
  }

  void theEditableListFiltersKeysTypedIntoIt() {
    auto w = OpenFixture("<font size=3>", "<font s");
    QVERIFY(w);
    auto* combo = w->panel->eDropMixed;
    QTRY_VERIFY(combo->isVisible());
    combo->setFocus();
    combo->lineEdit()->end(false);
    QTest::keyClicks(combo, "x y\"%9");  // DROPSIZE takes digits and ! # $ %
    QCOMPARE(combo->currentText(), QStringLiteral("3%9"));
    QCOMPARE(w->panel->Rows()[0].value, std::string("3%9"));
  }

  void longValuesAreNotCut() {
    const std::string longRef = "data:" + std::string(40000, 'A');
    auto w = OpenFixture("<a href=\"" + longRef + "\">", "<a h");
    QVERIFY(w);
    auto* box = w->panel->eDropTxt;
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(box->text().size(), qsizetype(longRef.size()));
    box->setFocus();
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(w->panel->Rows()[0].value, longRef.substr(0, longRef.size() - 1));
  }

  void flagTickAndOtherBoxStoreTheirValues() {
    auto w = OpenFixture("<td width=5>", "<td w");
    QVERIFY(w);
    auto* p = w->panel;
    p->lArgList->setCurrentRow(1);
    QCOMPARE(p->eDropCheck->text(), QStringLiteral("nowrap"));
    QVERIFY(!p->eDropCheck->isChecked());
    QTest::mouseClick(p->eDropCheck, Qt::LeftButton, {}, QPoint(6, p->eDropCheck->height() / 2));
    QCOMPARE(p->Rows()[1].value, std::string("nowrap"));

    p->lArgList->setCurrentRow(2);
    p->eDropOther->setPlainText(QStringLiteral("id=a\nclass=b"));
    QCOMPARE(p->Rows()[2].value, std::string("id=a class=b"));
  }

  void colourEditorShowsTypesAndPicks() {
    const std::string data = TAVELLINE_DATA "/tavel/";
    auto w = Open(data, "<body bgcolor=\"#00FF80\">", "<body b");
    QVERIFY(w);
    auto* p = w->panel;
    const int row = Rows(p->lArgList).indexOf(QStringLiteral("bgcolor: #00FF80"));
    QVERIFY(row >= 0);
    ClickRow(p->lArgList, row);
    QCOMPARE(VisibleEditor(p), p->eDropColor);
    QCOMPARE(p->ECOLVAL->text(), QStringLiteral("00FF80"));
    QCOMPARE(p->eColor[1]->Value(), 0xFF);
    QCOMPARE(p->PRECOL->palette().color(QPalette::Window), QColor(0, 0xFF, 0x80));
    QCOMPARE(p->Rows()[static_cast<std::size_t>(row)].value, std::string("#00FF80"));  // not rewritten

    p->ECOLVAL->clear();
    QTest::keyClicks(p->ECOLVAL, "1g");
    QCOMPARE(p->ECOLVAL->text(), QStringLiteral("1"));
    QCOMPARE(p->Rows()[static_cast<std::size_t>(row)].value, std::string("#100000"));
    QCOMPARE(p->eColor[0]->Value(), 0x10);

    p->eColor[2]->SetValue(0);
    p->eColor[2]->eScroll->setValue(0x40);
    QCOMPARE(p->Rows()[static_cast<std::size_t>(row)].value, std::string("#100040"));

    // A right press picks nothing; a left one the colour under the pointer.
    const QPoint spot(p->eColors->PaletteWidth() / 3, p->eColors->PaletteHeight() / 2);
    QTest::mouseClick(p->eColors, Qt::RightButton, {}, spot);
    QCOMPARE(p->Rows()[static_cast<std::size_t>(row)].value, std::string("#100040"));
    QTest::mousePress(p->eColors, Qt::LeftButton, {}, spot);
    const int picked = *tavel::PalettePick(spot.x(), spot.y(), p->eColors->PaletteWidth(),
                                           p->eColors->PaletteHeight());
    const QString hex = QStringLiteral("%1").arg(picked, 6, 16, QLatin1Char('0')).toUpper();
    QCOMPARE(p->ECOLVAL->text(), hex);
    QCOMPARE(QString::fromStdString(p->Rows()[static_cast<std::size_t>(row)].value), "#" + hex);
    QTest::mouseRelease(p->eColors, Qt::LeftButton, {}, spot);

    QTest::mouseClick(p->eButton[1], Qt::LeftButton);  // Clear
    QCOMPARE(p->Rows()[static_cast<std::size_t>(row)].value, std::string());
  }

  // The editor shows the colour a browser paints for the value, and
  // leaves the value as it is.
  void colourEditorReadsValuesAsABrowser_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");  // ECOLVAL, "" for no colour
    QTest::newRow("three digits") << "#fff" << "FFFFFF";
    QTest::newRow("no #") << "ff0000" << "FF0000";
    QTest::newRow("name in capitals") << "NAVY" << "000080";
    QTest::newRow("any word") << "chucknorris" << "C00000";
    QTest::newRow("transparent") << "transparent" << "";
  }

  void colourEditorReadsValuesAsABrowser() {
    QFETCH(QString, value);
    QFETCH(QString, shown);
    const std::string data = TAVELLINE_DATA "/tavel/";
    const std::string page = "<font color=\"" + value.toStdString() + "\" size=3>x</font>";
    auto w = Open(data, page, "<font c");
    QVERIFY(w);
    auto* p = w->panel;
    const int row = Rows(p->lArgList).indexOf("color: " + value);
    QVERIFY(row >= 0);
    ClickRow(p->lArgList, row);
    QCOMPARE(p->ECOLVAL->text(), shown);
    const bool hatched = p->PRECOL->palette().brush(QPalette::Window).style() == Qt::BDiagPattern;
    QCOMPARE(hatched, shown.isEmpty());
    if (!shown.isEmpty()) QCOMPARE(p->PRECOL->palette().color(QPalette::Window), QColor("#" + shown));
    QCOMPARE(p->Rows()[static_cast<std::size_t>(row)].value, value.toStdString());
  }

  // An empty colour is "no colour" (never black), a CSS name shows its
  // colour, and Clear shows that the colour is gone.
  void colourSwatchShowsNamesAndNoColour() {
    const std::string data = TAVELLINE_DATA "/tavel/";
    auto w = Open(data, "<font color=red size=3>x</font><font size=3>", "<font c");
    QVERIFY(w);
    auto* p = w->panel;
    const auto hatched = [p] { return p->PRECOL->palette().brush(QPalette::Window).style() == Qt::BDiagPattern; };
    const int row = Rows(p->lArgList).indexOf(QStringLiteral("color: red"));
    QVERIFY(row >= 0);
    const auto value = [p, row] { return p->Rows()[static_cast<std::size_t>(row)].value; };
    ClickRow(p->lArgList, row);
    QCOMPARE(p->ECOLVAL->text(), QStringLiteral("FF0000"));
    QCOMPARE(p->PRECOL->palette().color(QPalette::Window), QColor(Qt::red));
    QCOMPARE(value(), std::string("red"));  // shown, not rewritten
    QVERIFY(!hatched());

    QTest::mouseClick(p->eButton[1], Qt::LeftButton);  // Clear
    QCOMPARE(value(), std::string());
    QVERIFY(hatched());
    QCOMPARE(p->ECOLVAL->text(), QString());

    w->tMain->SetSelection(static_cast<long>(std::string("<font color=red size=3>x</font><font s").size()), 0);
    w->RefreshTagInspector(false, false);
    ClickRow(p->lArgList, row);
    QCOMPARE(p->lArgList->item(row)->text(), QStringLiteral("color: "));
    QVERIFY(hatched());
    QCOMPARE(value(), std::string());
    QTest::keyClicks(p->ECOLVAL, "0067FD");
    QVERIFY(!hatched());
    QCOMPARE(value(), std::string("#0067FD"));
    // The six digits fit the box without scrolling.
    const int frame = p->ECOLVAL->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, p->ECOLVAL);
    QVERIFY(p->ECOLVAL->fontMetrics().horizontalAdvance(QStringLiteral("0067FD")) + 2 * frame + 5 <=
            p->ECOLVAL->width());
  }

  // Help longer than its place scrolls inside it and is whole in the tooltip;
  // it never hides behind the colour editor or the free-text box.
  void longHelpScrollsInItsPlaceBesideEveryEditor() {
    const std::string data = TAVELLINE_DATA "/tavel/";
    auto w = Open(data, "<input type=text title=x><font color=red>", "<input t");
    QVERIFY(w);
    auto* p = w->panel;
    auto* box = p->eDropInfoBox;
    const int row = Rows(p->lArgList).indexOf(QStringLiteral("type: text"));
    QVERIFY(row >= 0);
    ClickRow(p->lArgList, row);
    QVERIFY(box->isVisible());
    QCOMPARE(box->toolTip(), p->eDropInfo->text());
    QTRY_VERIFY(box->verticalScrollBar()->maximum() > 0);
    QVERIFY(p->eDropInfo->text().endsWith(QStringLiteral("deletes the whole tag.")));

    const int title = Rows(p->lArgList).indexOf(QStringLiteral("title: x"));
    ClickRow(p->lArgList, title);
    QCOMPARE(VisibleEditor(p), p->eDropOther);
    QVERIFY(box->geometry().bottom() < p->eDropOther->geometry().top());
    QVERIFY(box->height() > 3 * p->eDropInfo->fontMetrics().height());

    ClickRow(p->lArgList, Rows(p->lArgList).size() - 1);  // *Other: the box takes the whole place
    QCOMPARE(p->eDropOther->geometry().top(), box->geometry().top());

    w->tMain->SetSelection(static_cast<long>(std::string("<input type=text title=x><font c").size()), 0);
    w->RefreshTagInspector(false, false);
    ClickRow(p->lArgList, Rows(p->lArgList).indexOf(QStringLiteral("color: red")));
    QCOMPARE(VisibleEditor(p), p->eDropColor);
    QVERIFY(box->geometry().bottom() < p->eDropColor->geometry().top());
    QTRY_VERIFY(box->verticalScrollBar()->maximum() > 0);
  }

  // A description longer than the heading is cut with an ellipsis and shown
  // whole as the tooltip.
  void longTagDescriptionIsElidedWithItsTooltip() {
    const std::string data = TAVELLINE_DATA "/tavel/";
    auto w = Open(data, "<!doctype html>", "<!do");
    QVERIFY(w);
    auto* label = w->panel->eLabel;
    QVERIFY(label->toolTip().startsWith(QStringLiteral("Document type declaration")));
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
  }

  // The related tags are a list as wide as its names and labels need;
  // choosing one inserts it at the caret as the Insert menu would.
  void choosingARelatedTagInsertsIt() {
    {
      auto w = Open(TAVELLINE_DATA "/tavel/", "<td width=5>x", "<td w");
      QVERIFY(w);
      auto* menu = w->panel->mX;
      QVERIFY(menu->actions().size() > 5);
      int names = 0;
      int labels = 0;
      for (const QAction* item : menu->actions()) {
        const QStringList parts = item->text().split(QLatin1Char('\t'));
        names = std::max(names, menu->fontMetrics().horizontalAdvance(parts[0]));
        labels = std::max(labels, menu->fontMetrics().horizontalAdvance(parts[1]));
      }
      QVERIFY2(menu->sizeHint().width() < names + labels + 120, qPrintable(QString::number(menu->sizeHint().width())));
    }
    auto w = OpenFixture("<td width=5>x", "<td w");
    QVERIFY(w);
    auto* menu = w->panel->mX;
    QCOMPARE(menu->actions().size(), 1);
    w->tMain->SetSelection(13, 0);  // after x
    menu->actions()[0]->trigger();
    QVERIFY(w->tMain->Bytes() == "<td width=5>x<table border=1>");
    QVERIFY(w->tMain->hasFocus());
  }

  // Undoing Apply gives back the exact bytes around the tag: every line-end
  // style and UTF-8 characters on both sides of it.
  void undoOfApplyRestoresMixedLineEndsAndUtf8() {
    const std::string page = "caf\xC3\xA9\r\n<TD class=k>\n\xE6\x97\xA5\r<b>\xF0\x9F\x98\x80\r\n";
    auto w = OpenFixture(page, "<TD");
    QVERIFY(w);
    w->panel->eDropTxt->setText(QStringLiteral("50"));
    QTest::mouseClick(w->panel->eButton[2], Qt::LeftButton);
    QVERIFY(w->tMain->Bytes() == "caf\xC3\xA9\r\n<TD width=50 class=k>\n\xE6\x97\xA5\r<b>\xF0\x9F\x98\x80\r\n");
    w->tMain->undo();
    QVERIFY(w->tMain->Bytes() == page);
  }

  void applyRewritesTheTagAsOneUndoStep() {
    auto w = OpenFixture("x<TD class=k><b>y", "<TD");
    QVERIFY(w);
    auto* p = w->panel;
    p->eDropTxt->setText(QStringLiteral("50"));
    QTest::mouseClick(p->eButton[2], Qt::LeftButton);
    QVERIFY(w->tMain->Bytes() == "x<TD width=50 class=k><b>y");
    QVERIFY(w->Modified());
    // The caret moved into the tag that follows, which the inspector shows.
    QCOMPARE(w->tMain->SelectionStart(), 23L);  // just after the "<" of <b>
    QCOMPARE(w->CurTagName, std::string("b"));
    QCOMPARE(p->eLabel->text(), QStringLiteral("Bold"));
    QVERIFY(w->tMain->hasFocus());
    w->tMain->undo();
    QVERIFY(w->tMain->Bytes() == "x<TD class=k><b>y");
  }

  void removeDeletesTheTag() {
    auto w = OpenFixture("a<td nowrap>b", "<td n");
    QVERIFY(w);
    QTest::mouseClick(w->panel->eButton[3], Qt::LeftButton);
    QVERIFY(w->tMain->Bytes() == "ab");
    QCOMPARE(w->tMain->SelectionStart(), 1L);
  }

  // Apply within the refresh delay of an edit: a tag that only moved gets
  // the edited rows where it now stands; a tag that was itself edited keeps
  // that edit, and one line tells why nothing was applied.
  void applyRightAfterAnEditRewritesTheMovedTagOrSaysWhyNot() {
    auto w = OpenFixture("<p align=left>x", "<p a");
    QVERIFY(w);
    w->panel->eDropOnly->setCurrentIndex(3);  // center
    w->tMain->SetSelection(0, 0);
    QTest::keyClicks(w->tMain, "zz");  // the tag moved; the timer has not fired yet
    QVERIFY(w->eTimer->isActive());
    QTest::mouseClick(w->panel->eButton[2], Qt::LeftButton);
    QVERIFY(w->tMain->Bytes() == "zz<p align=center>x");
    QVERIFY(prompts_.messages().empty());

    w->tMain->SetSelection(4, 0);
    w->RefreshTagInspector(false, false);
    w->panel->eDropOnly->setCurrentIndex(1);  // left
    w->tMain->SetSelection(17, 0);
    QTest::keyClicks(w->tMain, "q");  // inside the tag: align=centerq
    prompts_.QueueAnswer(platform::MessageAnswer::Ok);
    QTest::mouseClick(w->panel->eButton[2], Qt::LeftButton);
    QVERIFY(w->tMain->Bytes() == "zz<p align=centerq>x");
    QCOMPARE(prompts_.messages().size(), 1u);
    const std::string& text = prompts_.messages()[0].text;
    QVERIFY(text.find_first_of("\r\n") == std::string::npos);
    QVERIFY(text.find("nothing was applied") != std::string::npos);
    // The panel now shows the tag as it is.
    QCOMPARE(w->panel->lArgList->item(0)->text(), QStringLiteral("align: centerq"));
  }

  void nothingToApplyWithoutRows() {
    auto w = OpenFixture("<b>x</b>", "<b");
    QVERIFY(w);
    QTest::mouseClick(w->panel->eButton[3], Qt::LeftButton);
    QVERIFY(w->tMain->Bytes() == "<b>x</b>");
    QVERIFY(!w->Modified());
  }

  void doubleClickOnAnElementSelectsItsTag() {
    const std::string text = "<table border=1><tr><td>x";
    auto w = OpenFixture(text, "<td>x");
    QVERIFY(w);
    auto* opx = w->panel->OPX;
    QCOMPARE(Rows(opx), (QStringList{"<table border=1>", "<td>"}));
    QCOMPARE(opx->currentRow(), 1);
    opx->setCurrentRow(0);
    emit opx->itemDoubleClicked(opx->item(0));
    QCOMPARE(w->tMain->SelectionStart(), 0L);
    QCOMPARE(w->tMain->SelectionLength(), 16L);
  }

  void aLongPathKeepsEveryRowAndItsWidestText() {
    // Thousands of open cells: every row is listed, the innermost selected,
    // and the list still scrolls to the end of its longest tag.
    std::string text = "<td class=\"" + std::string(300, 'w') + "\">";
    for (int i = 0; i < 5000; ++i) text += "<td>";
    text += "x";
    auto w = OpenFixture(text, ">x");
    QVERIFY(w);
    auto* opx = w->panel->OPX;
    QCOMPARE(opx->count(), 5001);
    QCOMPARE(opx->currentRow(), 5000);
    QTRY_VERIFY(opx->horizontalScrollBar()->maximum() >=
                opx->fontMetrics().horizontalAdvance(opx->item(0)->text()) - opx->viewport()->width());
    w->tMain->SetSelection(317, 0);
    w->RefreshTagInspector(false, false);
    QCOMPARE(opx->count(), 2);
    QVERIFY(!opx->uniformItemSizes());
  }

  void aRefreshRefillsOnlyTheRowsAfterTheFirstChange() {
    const std::string first = "<td title=\"caf\xE9\">";
    std::string text = first;
    for (int i = 0; i < 3000; ++i) text += "<td>";
    text += "x";
    auto w = OpenFixture(text, "x");
    QVERIFY(w);
    auto* opx = w->panel->OPX;
    QCOMPARE(opx->count(), 3001);
    QCOMPARE(opx->item(0)->text(), widgets::Ui(first, html::Encoding::Western));
    const auto refreshAtEnd = [&](std::string_view typed) {
      for (int row = 0; row < opx->count(); ++row) opx->item(row)->setData(Qt::UserRole, row);
      const long end = static_cast<long>(w->tMain->Bytes().size());
      w->tMain->ReplaceRange(end, 0, typed);
      w->tMain->SetSelection(end + static_cast<long>(typed.size()), 0);
      w->RefreshTagInspector(false, false);
    };
    const auto keptRows = [&] {
      int kept = 0;
      while (kept < opx->count() && opx->item(kept)->data(Qt::UserRole) == kept) ++kept;
      return kept;
    };
    refreshAtEnd("text");  // the path stays: every row is kept
    QCOMPARE(keptRows(), 3001);
    QCOMPARE(opx->currentRow(), 3000);
    refreshAtEnd("</td></td><p>");  // two rows closed, one opened
    QCOMPARE(opx->count(), 3000);
    QCOMPARE(keptRows(), 2999);
    QCOMPARE(opx->item(2999)->text(), QStringLiteral("<p>"));
    QCOMPARE(opx->currentRow(), 2999);
    // Shown in another encoding, every row is shown again.
    w->panel->SetEncoding(html::Encoding::Utf8);
    refreshAtEnd("");
    QCOMPARE(keptRows(), 0);
    QCOMPARE(opx->item(0)->text(), widgets::Ui(first, html::Encoding::Utf8));
  }

  void shippedDefinitionsGiveEditorsAndHelpOnASamplePage() {
    const std::string data = TAVELLINE_DATA "/tavel/";
    const std::string page =
        "<body bgcolor=\"#FFFFF0\">\r\n<font color=\"#1F4E9A\" size=4>x</font>\r\n"
        "<a href=\"page.htm\" target=_blank>y</a>\r\n<img src=\"p.png\" alt=\"A\">";
    {
      auto w = Open(data, page, "<font c");
      QVERIFY(w);
      auto* p = w->panel;
      QVERIFY(!p->eLabel->text().isEmpty());
      const int color = Rows(p->lArgList).indexOf(QStringLiteral("color: #1F4E9A"));
      QVERIFY(color >= 0);
      ClickRow(p->lArgList, color);
      QCOMPARE(VisibleEditor(p), p->eDropColor);
      QCOMPARE(p->ECOLVAL->text(), QStringLiteral("1F4E9A"));
      QCOMPARE(p->eColor[2]->Value(), 0x9A);
      QVERIFY(!p->eDropInfo->text().isEmpty());
    }
    {
      auto w = Open(data, page, "target=_");
      QVERIFY(w);
      const QStringList rows = Rows(w->panel->lArgList);
      QVERIFY(rows.contains(QStringLiteral("href: page.htm")));
      QVERIFY(rows.contains(QStringLiteral("target: _blank")));
      QCOMPARE(rows.last(), QStringLiteral("*Other: "));
    }
  }
};

QTEST_MAIN(InspectorPanelTest)
#include "InspectorPanelTest.moc"
