#pragma once
// The find bar, a tool bar under the source: Find... opens it, Replace... opens it with
// the replacement row. Plain text is searched for as html::FindText does it
// (case folded for every letter of the page's encoding, whole words of any
// script), regular expressions with the editor's own search (with \1
// groups in the replacement); forwards or backwards, with or without
// wrapping. It is not modal: typing in the source goes on while it is open,
// and what it has to say (no match, how many were replaced) stands in its
// status line, cut to the bar's width.
//
// A search walks the page a slice of lines at a time and lets the window
// breathe between slices, so a long search on a huge page never freezes it.
// Slices end at line ends; no match crosses one, since the find text is a
// single line and the editor's regular expressions match within a line.

#include <QToolBar>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace widgets {
class ByteTextArea;
}

namespace tavel {

class FindBar : public QToolBar {
  Q_OBJECT

 public:
  FindBar(widgets::ByteTextArea* editor, QWidget* parent = nullptr);

  // Shows the bar with (replace true) or without the replacement row and
  // puts the focus in the find text, with the source's selection as the
  // text to find when it is a short single-line selection.
  void Open(bool replace);

  // Looks for the next match from the caret in the bar's direction and
  // selects it. Without a find text the bar opens instead.
  void FindNext();

  // Replaces the selection when it is a match, then finds the next one.
  void ReplaceOne();

  // Replaces every match in the page as one undo step and returns the count.
  int ReplaceAll();

  // True while a search is still walking the page.
  bool Searching() const;

  QLineEdit* findText;
  QLineEdit* replaceText;
  QCheckBox* matchCase;
  QCheckBox* wholeWord;
  QCheckBox* regularExpression;
  QCheckBox* backwards;
  QCheckBox* wrapAround;
  QPushButton* findButton;
  QPushButton* replaceButton;
  QPushButton* replaceAllButton;
  QLabel* status;

 signals:
  // A search ended: with a selected match, or without one.
  void SearchFinished(bool found);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Sweep {
    std::string needle;
    int flags = 0;
    bool forward = true;
    bool wrap = true;
    bool wrapped = false;
    long origin = 0;
    long pos = 0;
  };

  bool PrepareNeedle(std::string* needle, int* flags);
  // text as the page's bytes; false (said in the status line) when the
  // page's encoding cannot hold it.
  bool PageBytes(const QString& text, std::string* bytes);
  void Step();
  // The first match in from..to (backwards when to < from): its start, and
  // its end in *end; -1 for none, kBadPattern for a regular expression the
  // editor cannot read.
  long Search(const std::string& needle, int flags, long from, long to, long* end);
  // The replacement as the page's bytes, a character the page cannot hold
  // as a numeric character reference.
  std::string ReplacementBytes() const;
  void Finish(bool found, long start, long end);
  void Cancel();
  void ShowReplaceRow(bool visible);
  void ShowStatus(const QString& text);

  widgets::ByteTextArea* editor_;
  QLabel* replaceLabel_;
  QTimer* stepTimer_;
  Sweep sweep_;
  bool active_ = false;
};

}  // namespace tavel
