#include "tavel/shell/FindBar.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <utility>
#include <vector>

#include "widgets/ByteTextArea.h"
#include "html/CodePage.h"
#include "html/TextSearch.h"
#include "widgets/QtText.h"

namespace tavel {
namespace {

// About a millisecond or two of plain searching, a few of regular
// expressions: small enough that keys and paints get through between slices.
constexpr long kSliceBytes = 1 << 20;

constexpr qint64 kAtOnceMs = 15;

// The editor's own search returns -2 for a pattern it cannot read.
constexpr long kBadPattern = -2;
constexpr long kRegexWarning = 1001;  // SC_STATUS_WARN_REGEX

// The status line shows what fits of its message and the whole of it as
// its tooltip; a long message never widens the bar, nor so the window.
class StatusLine : public QLabel {
 public:
  using QLabel::QLabel;
  QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.drawText(area, static_cast<int>(alignment()),
                     fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
  }
};

QString BadPatternText() { return FindBar::tr("Not a regular expression the editor can read"); }

}  // namespace

FindBar::FindBar(widgets::ByteTextArea* editor, QWidget* parent) : QToolBar(parent), editor_(editor) {
  setObjectName(QStringLiteral("findBar"));
  setMovable(false);
  setFloatable(false);
  auto* body = new QWidget(this);
  addWidget(body);
  findText = new QLineEdit(body);
  findText->setObjectName(QStringLiteral("findText"));
  replaceText = new QLineEdit(body);
  replaceText->setObjectName(QStringLiteral("replaceText"));
  matchCase = new QCheckBox(tr("Match &case"), body);
  wholeWord = new QCheckBox(tr("&Whole word"), body);
  regularExpression = new QCheckBox(tr("Regular e&xpression"), body);
  backwards = new QCheckBox(tr("&Backwards"), body);
  wrapAround = new QCheckBox(tr("Wra&p around"), body);
  wrapAround->setChecked(true);
  findButton = new QPushButton(tr("Find next"), body);
  replaceButton = new QPushButton(tr("&Replace"), body);
  replaceAllButton = new QPushButton(tr("Replace &all"), body);
  status = new StatusLine(body);
  status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  status->setObjectName(QStringLiteral("findStatus"));
  auto* close = new QToolButton(body);
  close->setText(QStringLiteral("\u00D7"));
  close->setToolTip(tr("Close (Esc)"));
  close->setAutoRaise(true);
  auto* findLabel = new QLabel(tr("Find:"), body);
  replaceLabel_ = new QLabel(tr("Replace with:"), body);

  // Three rows: what to find, what to put instead, and how to search; the
  // boxes take the width the window gives.
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(6, 2, 6, 2);
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(findText, 0, 1);
  grid->addWidget(findButton, 0, 2);
  grid->addWidget(close, 0, 4);
  grid->addWidget(replaceLabel_, 1, 0);
  grid->addWidget(replaceText, 1, 1);
  grid->addWidget(replaceButton, 1, 2);
  grid->addWidget(replaceAllButton, 1, 3);
  auto* options = new QHBoxLayout;
  for (QWidget* box : std::initializer_list<QWidget*>{matchCase, wholeWord, regularExpression, backwards, wrapAround}) {
    options->addWidget(box);
  }
  options->addWidget(status, 1);
  grid->addLayout(options, 2, 0, 1, 5);
  grid->setColumnStretch(1, 1);
  findText->setMinimumWidth(160);
  findLabel->setBuddy(findText);
  replaceLabel_->setBuddy(replaceText);

  findText->setAccessibleName(tr("Find"));
  replaceText->setAccessibleName(tr("Replace with"));
  close->setObjectName(QStringLiteral("findClose"));
  close->setAccessibleName(tr("Close the find bar"));
  matchCase->setAccessibleName(tr("Match case"));
  wholeWord->setAccessibleName(tr("Whole word"));
  wholeWord->setAccessibleDescription(tr("Find only matches that are whole words"));
  regularExpression->setAccessibleName(tr("Regular expression"));
  regularExpression->setAccessibleDescription(tr("Read the find text as a regular expression"));
  backwards->setAccessibleName(tr("Backwards"));
  backwards->setAccessibleDescription(tr("Search towards the start of the page"));
  wrapAround->setAccessibleName(tr("Wrap around"));
  wrapAround->setAccessibleDescription(tr("Go on from the other end of the page"));
  status->setAccessibleName(tr("Find status"));
  // Tab walks the bar row by row, as it is seen.
  QWidget* previous = findText;
  for (QWidget* next : std::initializer_list<QWidget*>{findButton, close, replaceText, replaceButton, replaceAllButton,
                                                       matchCase, wholeWord, regularExpression, backwards, wrapAround}) {
    setTabOrder(previous, next);
    previous = next;
  }

  stepTimer_ = new QTimer(this);
  stepTimer_->setInterval(0);
  connect(stepTimer_, &QTimer::timeout, this, &FindBar::Step);
  connect(findText, &QLineEdit::returnPressed, this, &FindBar::FindNext);
  connect(replaceText, &QLineEdit::returnPressed, this, &FindBar::ReplaceOne);
  connect(findButton, &QPushButton::clicked, this, &FindBar::FindNext);
  connect(replaceButton, &QPushButton::clicked, this, &FindBar::ReplaceOne);
  connect(replaceAllButton, &QPushButton::clicked, this, [this] { ReplaceAll(); });
  connect(close, &QToolButton::clicked, this, [this] {
    Cancel();
    hide();
    editor_->setFocus();
  });
  // An edit moves the text under a search that is still walking.
  connect(editor_, &QsciScintilla::textChanged, this, &FindBar::Cancel);
  hide();
}

void FindBar::Open(bool replace) {
  ShowReplaceRow(replace);
  const long length = editor_->SelectionLength();
  if (length > 0 && length < 256) {
    std::string selected(static_cast<std::size_t>(length), '\0');
    editor_->SendScintilla(QsciScintillaBase::SCI_GETSELTEXT, 0UL, selected.data());
    if (selected.find_first_of("\r\n") == std::string::npos) {
      findText->setText(widgets::Ui(selected, editor_->DocumentEncoding()));
    }
  }
  show();
  findText->setFocus();
  findText->selectAll();
}

void FindBar::ShowReplaceRow(bool visible) {
  replaceLabel_->setVisible(visible);
  replaceText->setVisible(visible);
  replaceButton->setVisible(visible);
  replaceAllButton->setVisible(visible);
}

bool FindBar::PrepareNeedle(std::string* needle, int* flags) {
  if (findText->text().isEmpty() || !PageBytes(findText->text(), needle)) return false;
  *flags = 0;
  if (matchCase->isChecked()) *flags |= QsciScintillaBase::SCFIND_MATCHCASE;
  if (wholeWord->isChecked()) *flags |= QsciScintillaBase::SCFIND_WHOLEWORD;
  // POSIX mode: groups are written (...) and used as \1 in the replacement.
  if (regularExpression->isChecked()) *flags |= QsciScintillaBase::SCFIND_REGEXP | QsciScintillaBase::SCFIND_POSIX;
  return true;
}

void FindBar::FindNext() {
  Cancel();
  Sweep sweep;
  if (findText->text().isEmpty()) {
    Open(replaceText->isVisible());
    return;
  }
  if (!PrepareNeedle(&sweep.needle, &sweep.flags)) return;
  sweep.forward = !backwards->isChecked();
  sweep.wrap = wrapAround->isChecked();
  const long start = editor_->SelectionStart();
  sweep.origin = sweep.forward ? start + editor_->SelectionLength() : start;
  sweep.pos = sweep.origin;
  sweep_ = sweep;
  active_ = true;
  ShowStatus(QString());
  // Most searches end within a few slices: they run at once, and only a
  // long one goes on between the window's other events.
  QElapsedTimer spent;
  spent.start();
  while (active_ && spent.elapsed() < kAtOnceMs) Step();
  if (active_) {
    ShowStatus(tr("Searching..."));
    stepTimer_->start();
  }
}

void FindBar::Step() {
  using Sci = QsciScintillaBase;
  const long length = editor_->SendScintilla(Sci::SCI_GETLENGTH);
  Sweep& s = sweep_;
  // The slice ends at a line end (forwards) or a line start (backwards), so
  // no match is cut in two. After wrapping, the walk runs up to the end of
  // the line it started in, so a match around the start is not missed.
  const long originLine = editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, s.origin);
  long limit;
  if (s.forward) {
    limit = s.wrapped ? editor_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, originLine) : length;
  } else {
    limit = s.wrapped ? editor_->SendScintilla(Sci::SCI_POSITIONFROMLINE, originLine) : 0;
  }
  long to;
  if (s.forward) {
    to = std::min(limit, s.pos + kSliceBytes);
    const long line = editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, to);
    to = std::min(limit, std::max(to, static_cast<long>(editor_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line))));
  } else {
    to = std::max(limit, s.pos - kSliceBytes);
    const long line = editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, to);
    to = std::max(limit, std::min(to, static_cast<long>(editor_->SendScintilla(Sci::SCI_POSITIONFROMLINE, line))));
  }
  long end = 0;
  const long found = Search(s.needle, s.flags, s.pos, to, &end);
  if (found == kBadPattern) {
    active_ = false;
    stepTimer_->stop();
    ShowStatus(BadPatternText());
    emit SearchFinished(false);
    return;
  }
  if (found >= 0) {
    // An empty match at the caret would be found again and again: step over it.
    if (end == found && found == s.origin && !s.wrapped && s.forward && found < length) {
      s.pos = found + 1;
      return;
    }
    Finish(true, found, end);
    return;
  }
  if (to != limit) {
    s.pos = to;
    return;
  }
  if (s.wrap && !s.wrapped) {
    s.wrapped = true;
    s.pos = s.forward ? 0 : length;
    return;
  }
  Finish(false, 0, 0);
}

long FindBar::Search(const std::string& needle, int flags, long from, long to, long* end) {
  using Sci = QsciScintillaBase;
  // Plain text is looked for by the program's own search, which folds the
  // case of every letter of the page's encoding; regular expressions are
  // the editor's.
  if (!(flags & Sci::SCFIND_REGEXP)) {
    html::SearchOptions options;
    options.matchCase = (flags & Sci::SCFIND_MATCHCASE) != 0;
    options.wholeWord = (flags & Sci::SCFIND_WHOLEWORD) != 0;
    options.forward = from <= to;
    const auto match = html::FindText(editor_->BytesView(), static_cast<std::size_t>(std::min(from, to)),
                                      static_cast<std::size_t>(std::max(from, to)), needle,
                                      editor_->DocumentEncoding(), options);
    if (!match) return -1;
    *end = static_cast<long>(match->end);
    return static_cast<long>(match->start);
  }
  editor_->SendScintilla(Sci::SCI_SETSEARCHFLAGS, flags);
  editor_->SendScintilla(Sci::SCI_SETTARGETRANGE, from, to);
  const long found = editor_->SendScintilla(Sci::SCI_SEARCHINTARGET, needle.size(), needle.data());
  // Some versions of the editor report a pattern they cannot read in their
  // status instead of the result.
  if (editor_->SendScintilla(Sci::SCI_GETSTATUS) == kRegexWarning) {
    editor_->SendScintilla(Sci::SCI_SETSTATUS, 0L);
    return kBadPattern;
  }
  if (found >= 0) *end = editor_->SendScintilla(Sci::SCI_GETTARGETEND);
  return found;
}

void FindBar::Finish(bool found, long start, long end) {
  active_ = false;
  stepTimer_->stop();
  if (found) {
    ShowStatus(sweep_.wrapped ? tr("Wrapped around") : QString());
    editor_->SetSelection(start, end - start);
    editor_->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
  } else {
    ShowStatus(tr("No match"));
  }
  emit SearchFinished(found);
}

void FindBar::Cancel() {
  if (!active_) return;
  active_ = false;
  stepTimer_->stop();
  ShowStatus(QString());
}

void FindBar::ShowStatus(const QString& text) {
  status->setText(text);
  status->setToolTip(text);
}

bool FindBar::Searching() const { return active_; }

void FindBar::ReplaceOne() {
  using Sci = QsciScintillaBase;
  std::string needle;
  int flags = 0;
  if (!PrepareNeedle(&needle, &flags)) return;
  const std::string replacement = ReplacementBytes();
  const long start = editor_->SelectionStart();
  const long length = editor_->SelectionLength();
  // Only a selection that is itself a whole match is replaced.
  long end = 0;
  const long found = Search(needle, flags, start, start + length, &end);
  if (length > 0 && found == start && end == start + length) {
    // The target is the match: the editor's search has set it for a regular
    // expression, with the groups its replacement refers to.
    if (!(flags & Sci::SCFIND_REGEXP)) editor_->SendScintilla(Sci::SCI_SETTARGETRANGE, start, end);
    const int message = (flags & Sci::SCFIND_REGEXP) ? Sci::SCI_REPLACETARGETRE : Sci::SCI_REPLACETARGET;
    editor_->SendScintilla(Sci::SCI_BEGINUNDOACTION);
    const long written = editor_->SendScintilla(message, replacement.size(), replacement.data());
    editor_->SendScintilla(Sci::SCI_ENDUNDOACTION);
    editor_->ReportEdits();
    // The next search starts behind the replacement (backwards: before it).
    editor_->SetSelection(backwards->isChecked() ? start : start + written, 0);
  }
  FindNext();
}

int FindBar::ReplaceAll() {
  using Sci = QsciScintillaBase;
  Cancel();
  std::string needle;
  int flags = 0;
  if (!PrepareNeedle(&needle, &flags)) return 0;
  const std::string replacement = ReplacementBytes();
  const long caret = editor_->SelectionStart();
  int count = 0;
  bool badPattern = false;
  editor_->SendScintilla(Sci::SCI_BEGINUNDOACTION);
  if (!(flags & Sci::SCFIND_REGEXP)) {
    // Every match is found in the text as it stands, then replaced from the
    // last to the first: earlier offsets stay valid, and the editor's gap
    // moves once through the page however many matches there are.
    std::vector<std::pair<long, long>> matches;
    const long length = editor_->SendScintilla(Sci::SCI_GETLENGTH);
    long end = 0;
    for (long pos = 0; pos < length;) {
      const long found = Search(needle, flags, pos, length, &end);
      if (found < 0) break;
      matches.emplace_back(found, end);
      pos = end;
    }
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
      editor_->SendScintilla(Sci::SCI_SETTARGETRANGE, match->first, match->second);
      editor_->SendScintilla(Sci::SCI_REPLACETARGET, replacement.size(), replacement.data());
    }
    count = static_cast<int>(matches.size());
  } else {
    long pos = 0;
    while (true) {
      const long length = editor_->SendScintilla(Sci::SCI_GETLENGTH);
      long matchEnd = 0;
      const long found = Search(needle, flags, pos, length, &matchEnd);
      badPattern = found == kBadPattern;
      if (found < 0) break;
      const long written = editor_->SendScintilla(Sci::SCI_REPLACETARGETRE, replacement.size(), replacement.data());
      ++count;
      pos = found + written;
      // After an empty match the next one is looked for a character further
      // on, or an empty pattern would match in the same place for ever.
      if (matchEnd == found) {
        const long next = editor_->SendScintilla(Sci::SCI_POSITIONAFTER, pos);
        if (next == pos) break;
        pos = next;
      }
    }
  }
  editor_->SendScintilla(Sci::SCI_ENDUNDOACTION);
  editor_->ReportEdits();
  editor_->SetSelection(std::min(caret, static_cast<long>(editor_->SendScintilla(Sci::SCI_GETLENGTH))), 0);
  if (badPattern) {
    ShowStatus(BadPatternText());
  } else {
    ShowStatus(count == 0 ? tr("No match") : count == 1 ? tr("1 replaced") : tr("%1 replaced").arg(count));
  }
  return count;
}

std::string FindBar::ReplacementBytes() const {
  // As typing does: a character the page's encoding cannot hold is written
  // as a numeric character reference.
  return widgets::FromUi(replaceText->text(), editor_->DocumentEncoding());
}

bool FindBar::PageBytes(const QString& text, std::string* bytes) {
  // A UTF-8 page holds every character, and the bridge gives invalid bytes
  // taken from a selection back as themselves; a Western page may not hold
  // one, and then the search is refused rather than looking for "&#N;"
  // (a replacement writes the reference, see ReplacementBytes).
  bool lossless = true;
  *bytes = editor_->DocumentEncoding() == html::Encoding::Utf8
               ? widgets::FromUi(text, html::Encoding::Utf8)
               : html::Utf16ToAnsi(text.toStdU16String(), &lossless);
  if (!lossless) ShowStatus(tr("This page's encoding cannot hold every character of the text"));
  return lossless;
}

void FindBar::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Cancel();
    hide();
    editor_->setFocus();
    return;
  }
  QToolBar::keyPressEvent(event);
}

}  // namespace tavel
