#pragma once
// The Problems list: the page check's findings in a dock below the source,
// one row each (line, column, severity, message), and their marks in the
// source (an underline on the bytes at fault and a mark in the margin).
// Double-click or Enter on a row asks the window to select the spot. The
// window runs the check; this class only shows what it found.

#include <QDockWidget>

#include <vector>

#include "html/Encoding.h"
#include "tavel/lint/PageLint.h"

class QsciScintilla;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavel {

class ProblemsDock : public QDockWidget {
  Q_OBJECT

 public:
  static constexpr int kErrorIndicator = 10;
  static constexpr int kWarningIndicator = 11;
  static constexpr int kErrorMarker = 20;
  static constexpr int kWarningMarker = 21;
  static constexpr int kMargin = 1;

  // source is the text area the marks go into; it must outlive the dock.
  ProblemsDock(QsciScintilla* source, QWidget* parent);

  // Replaces the rows and the marks with findings (in page order); the
  // bytes the messages quote are shown in the page's encoding.
  void ShowFindings(const std::vector<LintFinding>& findings, html::Encoding encoding);
  // Takes the marks out of the source (the dock was closed).
  void ClearMarks();

  const std::vector<LintFinding>& Findings() const { return findings_; }

  QTreeWidget* eProblems;

 signals:
  // The user chose the row of a finding.
  void ProblemChosen(long offset, long length);

 private:
  void Chosen(QTreeWidgetItem* item);

  QsciScintilla* source_;
  std::vector<LintFinding> findings_;
};

}  // namespace tavel
