// The colours a view gets when the lexer starts near it must be the ones a
// colouring of the whole page from its start gives: on real pages, and on
// pages built to fool a restart (a comment, script, server block or CDATA
// section that opens far above, tags whose end depends on quotes).

#include <QtTest/QtTest>

#include <Qsci/qsciscintilla.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "widgets/ByteTextArea.h"
#include "widgets/SourceDecorations.h"
#include "widgets/ViewStyling.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The real pages we ship, one after another, repeated to about `bytes`.
std::string RealPages(std::size_t bytes) {
  std::string pages = ReadFile(TAVELLINE_DATA "/../docs/sample-page.htm");
  for (const auto& entry : std::filesystem::directory_iterator(TAVELLINE_DATA "/tavel/Template")) {
    pages += ReadFile(entry.path());
  }
  std::string page;
  while (page.size() < bytes) page += pages;
  return page;
}

// Lines of ordinary markup, enough to put a restart far below what opened
// above them.
std::string Filler(int lines, const char* eol = "\r\n") {
  std::string text;
  for (int line = 0; line < lines; ++line) {
    text += "<p class=\"x\">Line " + std::to_string(line) + " &amp; <b>bold</b> <a href='a.htm'>link</a></p>";
    text += eol;
  }
  return text;
}

struct Area {
  Area() {
    area.resize(700, 400);
    area.show();
    decorations.SetSyntaxColours(true);
  }
  widgets::ByteTextArea area;
  widgets::SourceDecorations decorations{&area, "tests"};
};

std::vector<int> FullStyles(const std::string& page) {
  Area reference;
  reference.area.LoadBytes(page);
  reference.area.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
  std::vector<int> styles(page.size());
  for (std::size_t at = 0; at < page.size(); ++at) {
    styles[at] = static_cast<int>(reference.area.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<long>(at)));
  }
  return styles;
}

// The first byte whose colour differs in [start, end), or -1.
long FirstDifference(widgets::ByteTextArea& area, const std::vector<int>& full, long start, long end) {
  for (long at = start; at < end; ++at) {
    if (area.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, at) != full[static_cast<std::size_t>(at)]) return at;
  }
  return -1;
}

// Shows each position in turn, repaints, and compares what is in view.
void CompareViews(const std::string& page, const std::vector<long>& positions) {
  const std::vector<int> full = FullStyles(page);
  Area lazy;
  lazy.area.LoadBytes(page);
  QVERIFY(QTest::qWaitForWindowExposed(&lazy.area));
  for (const long position : positions) {
    lazy.area.SetSelection(position, 0);
    lazy.area.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    lazy.area.viewport()->repaint();
    const long first = lazy.area.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long last = first + lazy.area.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    const long start = lazy.area.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, first);
    const long end = lazy.area.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, last);
    QCOMPARE(FirstDifference(lazy.area, full, start, end), -1L);
  }
}

std::vector<long> Spread(std::size_t size, int steps) {
  std::vector<long> positions;
  // From the end upwards first, so each view is a fresh jump.
  for (int step = steps; step >= 0; --step) positions.push_back(static_cast<long>(size) * step / steps);
  return positions;
}

}  // namespace

class ViewStylingTest : public QObject {
  Q_OBJECT

 private slots:
  void ViewsMatchAFullColouring_data() {
    QTest::addColumn<QByteArray>("page");
    const auto add = [](const char* name, const std::string& page) {
      QTest::newRow(name) << QByteArray(page.data(), static_cast<qsizetype>(page.size()));
    };
    add("real pages", RealPages(600 * 1024));
    add("comment opening far above", "<html>\r\n<!-- a comment\r\n" + Filler(3000) + "-->\r\n" + Filler(3000));
    add("declaration with a block", "<!DOCTYPE x [\n<!ENTITY a \"b\">\n" + Filler(2000, "\n") + "]>\n" + Filler(2000, "\n"));
    add("script opening far above",
        "<script>\nvar a = \"</p>\"; // </div>\n" + Filler(3000) + "</script>\n" + Filler(3000));
    add("script with a source, then one without",
        "<script src=\"a.js\"></script>\n" + Filler(2000) + "<script>\nif (a < b) x = '</td>';\n" + Filler(2000) +
            "</script>\r\n" + Filler(2000));
    add("server block opening far above", "<% Response.Write(\"x\")\r\n" + Filler(3000) + "%>\r\n" + Filler(3000));
    add("processing instruction far above", "<?php echo 1;\n" + Filler(3000, "\n") + "?>\n" + Filler(3000, "\n"));
    add("xml header and CDATA", "<?xml version=\"1.0\"?>\n<![CDATA[\n" + Filler(2000, "\n") + "]]>\n" + Filler(2000, "\n"));
    add("quoted > in known and unknown tags",
        Filler(500) + "<a title=\"x>y\n" + Filler(1500) + "\">z</a>\r\n<foo title=\"x>y\">\r\n<a b\"c>d\">\r\n" +
            Filler(1500) + "a < b and c > d\r\n" + Filler(1500));
    add("entities that swallow", Filler(500) + "&amp<b>x</b> &x\r\n&lt\n" + Filler(3000));
    add("comment element", "<comment>\r\n" + Filler(3000) + "</comment>\r\n" + Filler(2000));
    add("old Mac line ends", "<!--\r" + Filler(2000, "\r") + "-->\r" + Filler(2000, "\r"));
  }

  void ViewsMatchAFullColouring() {
    QFETCH(QByteArray, page);
    const std::string text(page.constData(), static_cast<std::size_t>(page.size()));
    CompareViews(text, Spread(text.size(), 24));
  }

  // An edit far above the view changes what lies below it: the view is
  // coloured as the edited page is.
  void EditsAboveTheViewRecolourIt() {
    const std::string page = Filler(5000);
    Area lazy;
    lazy.area.LoadBytes(page);
    QVERIFY(QTest::qWaitForWindowExposed(&lazy.area));
    lazy.area.SetSelection(static_cast<long>(page.size()), 0);
    lazy.area.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    lazy.area.viewport()->repaint();
    lazy.area.ReplaceRange(10, 0, "<!--");
    lazy.area.SetSelection(static_cast<long>(page.size()), 0);
    lazy.area.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    lazy.area.viewport()->repaint();
    const std::string edited = lazy.area.Bytes();
    const std::vector<int> full = FullStyles(edited);
    const long end = static_cast<long>(edited.size());
    QCOMPARE(FirstDifference(lazy.area, full, end - 2000, end), -1L);
  }
};

QTEST_MAIN(ViewStylingTest)
#include "ViewStylingTest.moc"
