#include "widgets/SourceDecorations.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QColor>
#include <QFontDatabase>
#include <QPalette>
#include <initializer_list>

#include "widgets/ViewStyling.h"

namespace widgets {
namespace {

struct Shade {
  QColor light;
  QColor dark;
};

// Readable on a white page and on a near-black one alike.
const Shade kTag{QColor(0x00, 0x00, 0xA0), QColor(0x7F, 0xB2, 0xFF)};
const Shade kAttribute{QColor(0xA0, 0x40, 0x00), QColor(0xE6, 0xB4, 0x50)};
const Shade kValue{QColor(0x00, 0x70, 0x20), QColor(0x98, 0xC3, 0x79)};
const Shade kComment{QColor(0x70, 0x70, 0x70), QColor(0x95, 0x9A, 0xA3)};
const Shade kEntity{QColor(0xA0, 0x00, 0xA0), QColor(0xE0, 0x8F, 0xE0)};
const Shade kDeclaration{QColor(0x00, 0x70, 0x70), QColor(0x56, 0xB6, 0xC2)};
const Shade kScript{QColor(0x70, 0x38, 0x00), QColor(0xD1, 0x9A, 0x66)};
const Shade kScriptWord{QColor(0x00, 0x00, 0xA0), QColor(0xC6, 0x78, 0xDD)};
const Shade kPair{QColor(0x20, 0xA0, 0x50), QColor(0x5F, 0xD3, 0x8D)};
const Shade kUnpaired{QColor(0xD0, 0x20, 0x20), QColor(0xFF, 0x6B, 0x6B)};

struct StyleShade {
  const Shade* shade;
  std::initializer_list<int> styles;
};

const StyleShade kStyleShades[] = {
    {&kTag, {QsciLexerHTML::Tag, QsciLexerHTML::UnknownTag, QsciLexerHTML::XMLTagEnd, QsciLexerHTML::XMLStart,
             QsciLexerHTML::XMLEnd, QsciLexerHTML::Script}},
    {&kAttribute, {QsciLexerHTML::Attribute, QsciLexerHTML::UnknownAttribute}},
    {&kValue, {QsciLexerHTML::HTMLNumber, QsciLexerHTML::HTMLDoubleQuotedString,
               QsciLexerHTML::HTMLSingleQuotedString, QsciLexerHTML::HTMLValue,
               QsciLexerHTML::JavaScriptDoubleQuotedString, QsciLexerHTML::JavaScriptSingleQuotedString,
               QsciLexerHTML::JavaScriptNumber, QsciLexerHTML::JavaScriptRegex}},
    {&kComment, {QsciLexerHTML::HTMLComment, QsciLexerHTML::SGMLComment, QsciLexerHTML::SGMLParameterComment,
                 QsciLexerHTML::JavaScriptComment, QsciLexerHTML::JavaScriptCommentLine,
                 QsciLexerHTML::JavaScriptCommentDoc}},
    {&kEntity, {QsciLexerHTML::Entity, QsciLexerHTML::SGMLEntity}},
    {&kDeclaration, {QsciLexerHTML::SGMLDefault, QsciLexerHTML::SGMLCommand, QsciLexerHTML::SGMLParameter,
                     QsciLexerHTML::SGMLDoubleQuotedString, QsciLexerHTML::SGMLSingleQuotedString,
                     QsciLexerHTML::SGMLSpecial, QsciLexerHTML::SGMLBlockDefault, QsciLexerHTML::CDATA}},
    {&kScript, {QsciLexerHTML::JavaScriptStart, QsciLexerHTML::JavaScriptDefault, QsciLexerHTML::JavaScriptWord,
                QsciLexerHTML::JavaScriptSymbol, QsciLexerHTML::JavaScriptUnclosedString}},
    {&kScriptWord, {QsciLexerHTML::JavaScriptKeyword}},
};

}  // namespace

SourceDecorations::SourceDecorations(QsciScintilla* area, std::string program)
    : QObject(area), area_(area), settings_(std::move(program)) {
  const bool dark = DarkTheme();
  const auto setUp = [&](int indicator, int style, const Shade& shade) {
    area_->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, indicator, style);
    area_->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, indicator, dark ? shade.dark : shade.light);
    area_->SendScintilla(QsciScintillaBase::SCI_INDICSETALPHA, indicator, 70);
    area_->SendScintilla(QsciScintillaBase::SCI_INDICSETOUTLINEALPHA, indicator, 200);
    area_->SendScintilla(QsciScintillaBase::SCI_INDICSETUNDER, indicator, 1);
  };
  setUp(kPairIndicator, QsciScintillaBase::INDIC_ROUNDBOX, kPair);
  setUp(kUnpairedIndicator, QsciScintillaBase::INDIC_STRAIGHTBOX, kUnpaired);
  // The caret in the theme's text colour, with colours or without.
  area_->setCaretForegroundColor(area_->palette().color(QPalette::Text));
  connect(area_, &QsciScintilla::linesChanged, this, [this] {
    if (lineNumbers_) FitLineNumberMargin();
  });
}

void SourceDecorations::BindMenuItems(QAction* syntaxColours, QAction* lineNumbers) {
  const std::pair<QAction*, const char*> items[] = {{syntaxColours, "SyntaxColours"}, {lineNumbers, "LineNumbers"}};
  for (const auto& [item, key] : items) {
    item->setCheckable(true);
    item->setChecked(settings_.ReadFlag(key, true));
    const bool colours = item == syntaxColours;
    connect(item, &QAction::toggled, this, [this, colours, key](bool on) {
      settings_.WriteFlag(key, on);
      if (colours) {
        SetSyntaxColours(on);
      } else {
        SetLineNumbers(on);
      }
    });
  }
  SetSyntaxColours(syntaxColours->isChecked());
  SetLineNumbers(lineNumbers->isChecked());
}

bool SourceDecorations::DarkTheme() const {
  const QPalette palette = area_->palette();
  return palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}

void SourceDecorations::SetSyntaxColours(bool on) {
  if (on == SyntaxColours()) return;
  const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (!on) {
    delete viewStyling_;
    viewStyling_ = nullptr;
    area_->setLexer(nullptr);
    delete lexer_;
    lexer_ = nullptr;
    // Without a lexer the editor draws everything in style 0: the bytes
    // must lose the lexer's styles, or tags and comments would keep styles
    // that the editor has reset to its own proportional font. Off then
    // looks exactly as a page never coloured.
    area_->SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);
    area_->setFont(font);
    area_->setCaretForegroundColor(area_->palette().color(QPalette::Text));
    return;
  }
  const bool dark = DarkTheme();
  const QPalette palette = area_->palette();
  lexer_ = new QsciLexerHTML(this);
  lexer_->setDefaultFont(font);
  lexer_->setFont(font, -1);
  lexer_->setDefaultPaper(palette.color(QPalette::Base));
  lexer_->setPaper(palette.color(QPalette::Base), -1);
  lexer_->setDefaultColor(palette.color(QPalette::Text));
  lexer_->setColor(palette.color(QPalette::Text), -1);
  for (const StyleShade& entry : kStyleShades) {
    for (const int style : entry.styles) lexer_->setColor(dark ? entry.shade->dark : entry.shade->light, style);
  }
  area_->setLexer(lexer_);
  viewStyling_ = new ViewStyling(area_, this);
  // The lexer brings its own caret and selection colours for a white page.
  area_->setCaretForegroundColor(palette.color(QPalette::Text));
}

void SourceDecorations::SetLineNumbers(bool on) {
  lineNumbers_ = on;
  area_->setMarginType(0, QsciScintilla::NumberMargin);
  area_->setMarginLineNumbers(0, on);
  if (on) {
    marginDigits_ = 0;
    FitLineNumberMargin();
  } else {
    area_->setMarginWidth(0, 0);
  }
}

void SourceDecorations::FitLineNumberMargin() {
  int digits = 1;
  for (int lines = area_->lines(); lines >= 10; lines /= 10) ++digits;
  if (digits == marginDigits_) return;
  marginDigits_ = digits;
  // One digit to spare keeps the text from moving at every tenfold.
  area_->setMarginWidth(0, QString(digits + 1, QLatin1Char('9')));
}

void SourceDecorations::Mark(int indicator, long start, long length) {
  area_->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, indicator);
  area_->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, start, length);
  marked_ = true;
}

void SourceDecorations::ClearTagMarks() {
  if (!marked_) return;
  // Edits since the marks were set may have moved them. An indicator is
  // kept as runs, so clearing it over the whole text costs a few runs, not
  // the length of the text.
  const long size = area_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  for (const int indicator : {kPairIndicator, kUnpairedIndicator}) {
    area_->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, indicator);
    area_->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0L, size);
  }
  marked_ = false;
}

void SourceDecorations::MarkTagPair(long start, long length, long partnerStart, long partnerLength) {
  ClearTagMarks();
  Mark(kPairIndicator, start, length);
  Mark(kPairIndicator, partnerStart, partnerLength);
}

void SourceDecorations::MarkUnpairedTag(long start, long length) {
  ClearTagMarks();
  Mark(kUnpairedIndicator, start, length);
}

}  // namespace widgets
