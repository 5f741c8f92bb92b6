#pragma once
// What the source areas of both programs show beyond the bytes: syntax
// colours from the editor's HTML lexer, a margin of line numbers, and the
// marks of the tag under the caret and its partner. None of it changes a
// byte of the page. Colours are chosen for the desktop's light or dark
// theme. The lexer styles only what comes into view, starting near it
// (ViewStyling.h), and what follows an edit up to the end of the view, so
// neither a jump nor typing costs more on a bigger page; the tag marks are
// set by the caller's refresh, not per key.

#include <QObject>
#include <string>

#include "platform/UserSettings.h"

class QAction;
class QsciLexerHTML;
class QsciScintilla;

namespace widgets {

class ViewStyling;

class SourceDecorations : public QObject {
  Q_OBJECT

 public:
  // Decorates area, which owns this object. program names the user's
  // settings file that remembers the choices.
  SourceDecorations(QsciScintilla* area, std::string program);

  // Makes two checkable menu items the user's switches for the colours and
  // the line numbers: they start as last chosen (both on at first), and
  // each toggle shows at once and is remembered.
  void BindMenuItems(QAction* syntaxColours, QAction* lineNumbers);

  void SetSyntaxColours(bool on);
  bool SyntaxColours() const { return lexer_ != nullptr; }

  void SetLineNumbers(bool on);
  bool LineNumbers() const { return lineNumbers_; }

  // Marks a tag and its partner with the pair indicator, or a tag that has
  // none with the unpaired one; the marks of the last call go first.
  // Offsets and lengths are in bytes.
  void MarkTagPair(long start, long length, long partnerStart, long partnerLength);
  void MarkUnpairedTag(long start, long length);
  void ClearTagMarks();

  static constexpr int kPairIndicator = 8;
  static constexpr int kUnpairedIndicator = 9;

 private:
  void Mark(int indicator, long start, long length);
  void FitLineNumberMargin();
  bool DarkTheme() const;

  QsciScintilla* area_;
  platform::UserSettings settings_;
  QsciLexerHTML* lexer_ = nullptr;
  ViewStyling* viewStyling_ = nullptr;
  bool lineNumbers_ = false;
  int marginDigits_ = 0;
  bool marked_ = false;
};

}  // namespace widgets
