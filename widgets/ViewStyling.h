#pragma once
// Syntax colours that cost nothing until they are seen. The editor's lexer
// colours from where its colouring last stopped up to what is shown, so the
// first look at the end of a big page would colour the whole page. Before
// each repaint this colours only what is in view: from the nearest place
// above it whose colours are known to be right, or from the nearest line
// start where the lexer is in plain HTML text (html/LexerResume.h), with the
// lexer's state set to what colouring from the start would leave there.
// Where the scan of plain text cannot follow the page (a script, a server
// block), the lexer itself colours past it and the scan resumes behind it.
// Each byte gets the colour that colouring the whole page from its start
// gives it; what is never shown is never coloured.

#include <QObject>

#include <vector>

#include "html/LexerResume.h"

class QsciScintilla;

namespace widgets {

class ViewStyling : public QObject {
  Q_OBJECT

 public:
  // Colours area's view before each repaint while this object lives; area
  // must have its lexer set. Owned by the caller (a child of area is fine).
  explicit ViewStyling(QsciScintilla* area, QObject* parent = nullptr);

  // Colours the lines shown now (the repaint does it on its own).
  void StyleView();

  // Colours bytes [start, end) (rounded out to whole lines), as the view
  // would. For tests and benchmarks that look at the colours of a range.
  void StyleRange(long start, long end);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Span {
    long start;
    long end;
  };
  void Forget(long position);
  void NoteStyled(long start, long end);
  const Span* SpanHolding(long position) const;
  html::LexerResume ResumeBefore(long position);
  void ScanTo(long position);
  void LexPastBlock();
  void SetResume(const html::LexerResume& resume);
  long EndStyled() const;

  QsciScintilla* area_;
  // Byte ranges whose colours are final, ascending and apart.
  std::vector<Span> styled_;
  // Line starts in plain text, ascending, all before frontier_.
  std::vector<html::LexerResume> resumes_;
  // Where the scan of plain text goes on from.
  html::LexerResume frontier_{0, html::kFirstLineState};
  // A construct the scan stopped at, and the last plain line start before it.
  long blockedAt_ = -1;
  // A start handed to the editor's own repaint, whose reach is noted later.
  long pendingStart_ = -1;
};

}  // namespace widgets
