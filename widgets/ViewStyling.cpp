#include "widgets/ViewStyling.h"

#include <Qsci/qsciscintilla.h>
#include <QEvent>

#include <algorithm>
#include <string_view>

namespace widgets {
namespace {

// Line starts kept apart by about this much: a restart colours no more
// than this above the view.
constexpr std::size_t kSpacing = 16 * 1024;

// The lexer's style of plain text.
constexpr long kTextStyle = 0;

}  // namespace

ViewStyling::ViewStyling(QsciScintilla* area, QObject* parent) : QObject(parent), area_(area) {
  area_->viewport()->installEventFilter(this);
  connect(area_, &QsciScintillaBase::SCN_MODIFIED, this, [this](int position, int type) {
    constexpr int kTextChange = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT |
                                QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;
    if (type & kTextChange) Forget(position);
  });
}

bool ViewStyling::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && watched == area_->viewport()) StyleView();
  return false;
}

long ViewStyling::EndStyled() const { return area_->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED); }

void ViewStyling::StyleView() {
  const long firstVisible = area_->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long onScreen = area_->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
  const long first = area_->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, firstVisible);
  const long last = area_->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, firstVisible + onScreen + 1);
  const long start = area_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, first);
  const long lines = area_->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
  const long length = area_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  // The repaint colours up to the start of the line after the one below
  // the view.
  const long end = last + 2 < lines ? area_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, last + 2) : length;
  if (!area_->lexer()) return;
  if (pendingStart_ >= 0) {
    NoteStyled(pendingStart_, EndStyled());
    pendingStart_ = -1;
  }
  const Span* held = SpanHolding(start);
  if (held && held->end >= end) {
    area_->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, held->end);
    return;
  }
  long from = held ? held->end : -1;
  if (from < 0) {
    const html::LexerResume resume = ResumeBefore(start);
    // A span of final colours that ends between the restart and the view
    // is a nearer place to go on from.
    const auto after = std::upper_bound(styled_.begin(), styled_.end(), start,
                                        [](long position, const Span& span) { return position < span.start; });
    if (after != styled_.begin() && std::prev(after)->end >= static_cast<long>(resume.position)) {
      from = std::prev(after)->end;
    } else {
      SetResume(resume);
      from = static_cast<long>(resume.position);
    }
  }
  // The repaint colours from the start of from's line on.
  area_->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, from);
  pendingStart_ = from;
}

void ViewStyling::StyleRange(long start, long end) {
  if (!area_->lexer()) return;
  const long length = area_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  end = std::min(end, length);
  if (pendingStart_ >= 0) {
    NoteStyled(pendingStart_, EndStyled());
    pendingStart_ = -1;
  }
  const Span* held = SpanHolding(start);
  long from = held ? held->end : -1;
  if (held && held->end >= end) return;
  if (from < 0) {
    const html::LexerResume resume = ResumeBefore(start);
    SetResume(resume);
    from = static_cast<long>(resume.position);
  }
  from = area_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                              area_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, from));
  area_->SendScintilla(QsciScintillaBase::SCI_COLOURISE, from, end);
  NoteStyled(from, EndStyled());
}

// Sets what the lexer resumes from at a line start: the style of the byte
// before and the line state of the line before.
void ViewStyling::SetResume(const html::LexerResume& resume) {
  const long position = static_cast<long>(resume.position);
  if (position > 0) {
    area_->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, position - 1);
    area_->SendScintilla(QsciScintillaBase::SCI_SETSTYLING, 1L, kTextStyle);
    const long line = area_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
    area_->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, line - 1, static_cast<long>(resume.lineState));
  }
  area_->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, position);
}

const ViewStyling::Span* ViewStyling::SpanHolding(long position) const {
  const auto after = std::upper_bound(styled_.begin(), styled_.end(), position,
                                      [](long at, const Span& span) { return at < span.start; });
  if (after == styled_.begin()) return nullptr;
  const Span& span = *std::prev(after);
  return position <= span.end ? &span : nullptr;
}

void ViewStyling::NoteStyled(long start, long end) {
  if (end <= start) return;
  auto first = std::lower_bound(styled_.begin(), styled_.end(), start,
                                [](const Span& span, long at) { return span.end < at; });
  auto last = first;
  Span merged{start, end};
  while (last != styled_.end() && last->start <= end) {
    merged.start = std::min(merged.start, last->start);
    merged.end = std::max(merged.end, last->end);
    ++last;
  }
  first = styled_.erase(first, last);
  styled_.insert(first, merged);
}

void ViewStyling::Forget(long position) {
  while (!styled_.empty() && styled_.back().start >= position) styled_.pop_back();
  if (!styled_.empty() && styled_.back().end > position) styled_.back().end = position;
  while (!resumes_.empty() && static_cast<long>(resumes_.back().position) > position) resumes_.pop_back();
  if (static_cast<long>(frontier_.position) > position || blockedAt_ >= position) {
    frontier_ = resumes_.empty() ? html::LexerResume{0, html::kFirstLineState} : resumes_.back();
    blockedAt_ = -1;
  }
  if (pendingStart_ > position) pendingStart_ = -1;
}

html::LexerResume ViewStyling::ResumeBefore(long position) {
  ScanTo(position);
  if (static_cast<long>(frontier_.position) <= position) return frontier_;
  const auto after = std::upper_bound(resumes_.begin(), resumes_.end(), position,
                                      [](long at, const html::LexerResume& resume) {
                                        return at < static_cast<long>(resume.position);
                                      });
  if (after == resumes_.begin()) return {0, html::kFirstLineState};
  return *std::prev(after);
}

void ViewStyling::ScanTo(long position) {
  const long length = area_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  if (static_cast<long>(frontier_.position) >= position || blockedAt_ >= length) return;
  const auto* data = reinterpret_cast<const char*>(area_->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  if (!data) return;
  const std::string_view text(data, static_cast<std::size_t>(length));
  while (static_cast<long>(frontier_.position) < position) {
    if (blockedAt_ >= 0) {
      LexPastBlock();
      if (blockedAt_ >= 0) return;
      continue;
    }
    const html::PlainTextScan scan =
        html::ScanPlainText(text, frontier_, static_cast<std::size_t>(position), kSpacing);
    resumes_.insert(resumes_.end(), scan.resumes.begin(), scan.resumes.end());
    frontier_ = scan.last;
    if (scan.blockedAt == std::string_view::npos) return;
    blockedAt_ = static_cast<long>(scan.blockedAt);
  }
}

// Lets the lexer colour from the last plain line start before the blocking
// construct, a growing stretch at a time, until a line ends with the lexer
// back in plain text; the scan goes on from there.
void ViewStyling::LexPastBlock() {
  const long length = area_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  const long from = static_cast<long>(frontier_.position);
  long line = area_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, blockedAt_);
  long stretch = 4096;
  for (long lexed = from; lexed < length; stretch *= 2) {
    const long lines = area_->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    const long targetLine = area_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                                 std::min(length, std::max(lexed, blockedAt_) + stretch));
    const long target =
        targetLine + 1 < lines ? area_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, targetLine + 1) : length;
    // Each stretch is coloured from the plain line start again: the lexer
    // keeps more than it can resume from at an arbitrary line start.
    SetResume(frontier_);
    area_->SendScintilla(QsciScintillaBase::SCI_COLOURISE, from, target);
    NoteStyled(from, target);
    lexed = target;
    for (; line + 1 < lines; ++line) {
      const long next = area_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1);
      if (next > target) break;
      const long style = area_->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, next - 1);
      const int state = static_cast<int>(area_->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, line));
      if (style == kTextStyle && html::PlainLineState(state)) {
        frontier_ = {static_cast<std::size_t>(next), state};
        resumes_.push_back(frontier_);
        blockedAt_ = -1;
        return;
      }
    }
  }
  // The lexer coloured the rest of the page: there is nothing left to scan.
  blockedAt_ = length;
}

}  // namespace widgets
