#include "tavel/lint/ProblemsDock.h"

#include <Qsci/qsciscintilla.h>
#include <QHeaderView>
#include <QTreeWidget>

#include "tavel/resources/StringTable.h"
#include "widgets/QtText.h"

namespace tavel {

ProblemsDock::ProblemsDock(QsciScintilla* source, QWidget* parent) : QDockWidget(parent), source_(source) {
  setObjectName(QStringLiteral("ProblemsDock"));
  setWindowTitle(widgets::Ui(ResourceText(381)));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  eProblems = new QTreeWidget(this);
  eProblems->setObjectName(QStringLiteral("eProblems"));
  eProblems->setRootIsDecorated(false);
  eProblems->setUniformRowHeights(true);
  eProblems->setAllColumnsShowFocus(true);
  eProblems->setHeaderLabels({widgets::Ui(ResourceText(382)), widgets::Ui(ResourceText(383)),
                              widgets::Ui(ResourceText(384)), widgets::Ui(ResourceText(385))});
  eProblems->header()->setStretchLastSection(true);
  for (int column = 0; column < 3; ++column) {
    eProblems->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  eProblems->setAccessibleName(windowTitle());
  setWidget(eProblems);
  // itemActivated comes with a double-click and with Enter.
  connect(eProblems, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { Chosen(item); });

  const auto indicator = [&](int number, int style, int colour) {
    source_->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, number, style);
    source_->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, number, colour);
    source_->SendScintilla(QsciScintillaBase::SCI_INDICSETUNDER, number, 1);
  };
  // Colours are 0xBBGGRR.
  indicator(kErrorIndicator, QsciScintillaBase::INDIC_SQUIGGLE, 0x2020D0);
  indicator(kWarningIndicator, QsciScintillaBase::INDIC_SQUIGGLE, 0x0090D8);
  const auto marker = [&](int number, int colour) {
    source_->SendScintilla(QsciScintillaBase::SCI_MARKERDEFINE, number, QsciScintillaBase::SC_MARK_CIRCLE);
    source_->SendScintilla(QsciScintillaBase::SCI_MARKERSETFORE, number, colour);
    source_->SendScintilla(QsciScintillaBase::SCI_MARKERSETBACK, number, colour);
  };
  marker(kErrorMarker, 0x2020D0);
  marker(kWarningMarker, 0x0090D8);
}

void ProblemsDock::ShowFindings(const std::vector<LintFinding>& findings, html::Encoding encoding) {
  findings_ = findings;
  ClearMarks();
  source_->SendScintilla(QsciScintillaBase::SCI_SETMARGINTYPEN, kMargin, QsciScintillaBase::SC_MARGIN_SYMBOL);
  source_->SendScintilla(QsciScintillaBase::SCI_SETMARGINMASKN, kMargin,
                         (1 << kErrorMarker) | (1 << kWarningMarker));
  source_->SendScintilla(QsciScintillaBase::SCI_SETMARGINWIDTHN, kMargin, 12);

  eProblems->setUpdatesEnabled(false);
  eProblems->clear();
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(findings_.size()));
  const QString error = widgets::Ui(ResourceText(386));
  const QString warning = widgets::Ui(ResourceText(387));
  for (std::size_t i = 0; i < findings_.size(); ++i) {
    const LintFinding& finding = findings_[i];
    const bool isError = finding.severity == LintSeverity::Error;
    auto* row = new QTreeWidgetItem(
        {QString::number(finding.line), QString::number(finding.column), isError ? error : warning,
         // The message quotes the page's bytes; shown as the page shows them.
         widgets::Ui(finding.message, encoding) + QStringLiteral(" [") +
             QString::fromLatin1(LintRuleName(finding.rule)) + QStringLiteral("]")});
    row->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
    row->setTextAlignment(0, Qt::AlignRight);
    row->setTextAlignment(1, Qt::AlignRight);
    rows.push_back(row);
    source_->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, isError ? kErrorIndicator : kWarningIndicator);
    source_->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(finding.offset),
                           static_cast<long>(std::max<std::size_t>(finding.length, 1)));
    source_->SendScintilla(QsciScintillaBase::SCI_MARKERADD, static_cast<unsigned long>(finding.line - 1),
                           isError ? kErrorMarker : kWarningMarker);
  }
  eProblems->addTopLevelItems(rows);
  eProblems->setUpdatesEnabled(true);
}

void ProblemsDock::ClearMarks() {
  const long size = source_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  for (const int indicator : {kErrorIndicator, kWarningIndicator}) {
    source_->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, indicator);
    source_->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0L, size);
  }
  source_->SendScintilla(QsciScintillaBase::SCI_MARKERDELETEALL, kErrorMarker);
  source_->SendScintilla(QsciScintillaBase::SCI_MARKERDELETEALL, kWarningMarker);
}

void ProblemsDock::Chosen(QTreeWidgetItem* item) {
  if (!item) return;
  const auto index = static_cast<std::size_t>(item->data(0, Qt::UserRole).toULongLong());
  if (index >= findings_.size()) return;
  emit ProblemChosen(static_cast<long>(findings_[index].offset), static_cast<long>(findings_[index].length));
}

}  // namespace tavel
