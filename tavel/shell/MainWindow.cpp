#include "tavel/shell/MainWindow.h"

#include "tavel/completion/CompletionPopup.h"

#include "platform/CommandLine.h"
#include "platform/DesktopEntries.h"
#include "widgets/EncodingMenu.h"
#include "platform/Prompts.h"
#include "widgets/SourceDecorations.h"
#include "tavel/commands/TagInsertion.h"
#include "tavel/document/ShellRegistration.h"
#include "tavel/inspector/AttributeWriter.h"
#include "tavel/inspector/CaretInspection.h"
#include "tavel/inspector/HexValueBox.h"
#include "tavel/inspector/InspectorPanel.h"
#include "tavel/lint/ProblemsDock.h"
#include "tavel/inspector/MatchingTag.h"
#include "tavel/inspector/TagScanner.h"
#include "tavel/resources/StringTable.h"
#include "tavel/shell/BusyCursor.h"
#include "tavel/shell/FindBar.h"
#include "tavel/shell/MainLayout.h"
#include "widgets/EditActions.h"
#include "widgets/QtText.h"
#include "platform/Screen.h"
#include "tavel/shell/SourceEditorWidget.h"

#include "tavel/about/AboutWindow.h"
#include "tavel/textview/TextPieces.h"
#include "tavel/textview/TextViewWindow.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

// Resources compiled into a static library must be registered by hand.
static void InitTavelResources() {
  Q_INIT_RESOURCE(tavel);
}

namespace tavel {

MainWindow::MainWindow(platform::Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts), dpi_(platform::LogicalDpi()) {
  InitTavelResources();
  setObjectName(QStringLiteral("frmMain"));
  auto* client = new QWidget(this);
  setCentralWidget(client);
  panel = new InspectorPanel(dpi_, definitions_, client);
  tMain = new SourceEditorWidget(client);
  tMain->setObjectName(QStringLiteral("tMain"));
  const Rect source = DesignRectPixels(MainControl::tMain, dpi_);
  tMain->setGeometry(source.left, source.top, source.width, source.height);
  tMain->setAccessibleName(tr("Source"));
  tMain->setAccessibleDescription(tr("The page's HTML source"));
  // Tab walks the panel, then the source; Tab in the source types a TAB.
  setTabOrder(panel->OPX, tMain);
  // The window opens with the caret in the source, ready for typing.
  tMain->setFocus();

  eTimer = new QTimer(this);
  eTimer->setObjectName(QStringLiteral("eTimer"));
  eTimer->setInterval(500);
  eTimer->setTimerType(Qt::PreciseTimer);
  connect(eTimer, &QTimer::timeout, this, [this] { RefreshTagInspector(false, false); });
  warmTimer_ = new QTimer(this);
  warmTimer_->setSingleShot(true);
  connect(warmTimer_, &QTimer::timeout, this, &MainWindow::WarmCheckpoints);

  // The find bar lies under the source; the client area gives it room, and
  // the source follows the client area's size.
  findBar = new FindBar(tMain, this);
  addToolBar(Qt::BottomToolBarArea, findBar);
  findBar->hide();
  client->installEventFilter(this);

  menus = BuildMainMenus(menuBar());
  decorations = new widgets::SourceDecorations(tMain, "tavel");
  decorations->BindMenuItems(menus.mSyntaxColours, menus.mLineNumbers);
  // The menu shortcuts win over the text area's own bindings (Ctrl+A inserts
  // a link tag here, it does not select all).
  QList<QKeySequence> taken;
  for (QAction* action : menus.ShortcutActions()) {
    tMain->ReleaseKey(action->shortcut());
    taken.append(action->shortcut());
  }
  editActions = new widgets::EditActions(menus.mEM, tMain, taken, true);
  ConnectMenus();
  completion = new CompletionPopup(
      tMain, definitions_,
      {[this] { return CheckpointedText(); }, [this] { return &checkpoints_; },
       [this] {
         const std::size_t slash = currentFile_.rfind('/');
         return slash == std::string::npos ? std::string() : currentFile_.substr(0, slash + 1);
       }});
  completion->AddMenuItems(menus.mEM);

  setAcceptDrops(true);
  connect(tMain, &QsciScintilla::textChanged, this, &MainWindow::OnTextChanged);
  connect(tMain, &SourceEditorWidget::KeyReleased, this, &MainWindow::RestartTimer);
  connect(tMain, &SourceEditorWidget::LeftClicked, this, &MainWindow::RestartTimer);

  const int width = platform::TwipsToPixels(kDesignClientWidth, dpi_);
  const int height = platform::TwipsToPixels(kDesignClientHeight, dpi_);
  resize(width, height + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow() {
  // The window's own teardown (closing, losing focus) still sends events to
  // its children; a signal from one of them must not reach this half-gone
  // window.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
  delete frmInfo;
  delete frmTextIt;
}

bool MainWindow::Load(const std::string& commandLine, const ProgramPathRecord& programPaths) {
  setWindowTitle(widgets::Ui(ResourceText(200)));
  const std::string definitionPath = AppBaseFile(programPaths, "def");

  const DocumentArgument argument = ParseDocumentArgument(commandLine);
  std::string documentPath = argument.path;
  long line = argument.line;
  long column = argument.column;
  // page.htm:12:5 opens page.htm at that place, unless a file has that name.
  std::error_code error;
  if (!argument.pathBeforePlace.empty() && !std::filesystem::exists(documentPath, error) &&
      std::filesystem::is_regular_file(argument.pathBeforePlace, error)) {
    documentPath = argument.pathBeforePlace;
    line = argument.placeLine;
    column = argument.placeColumn;
  }
  if (!argument.malformed && !documentPath.empty() && LoadDocument(documentPath, false, 1) && line > 0) {
    GoToPlace(line, column);
  }

  const bool definitionsRead = LoadDefinitions(definitionPath, &definitions_);
  skeletonPath_ = AppBaseFile(programPaths, "new");
  templateFolder_ = AppBaseFile(programPaths, "1") + "Template/";
  BuildTemplateMenu();

  // A malformed argument is reported only after the definitions were read,
  // and unreadable definitions take precedence when both went wrong.
  if (!definitionsRead) {
    Ask(platform::MessageIcon::Critical, platform::MessageButtons::Ok, 310,
        MessageText(311, definitionPath));
    return false;
  }
  if (argument.malformed) {
    Ask(platform::MessageIcon::Critical, platform::MessageButtons::Ok, 320,
        MessageText(321, argument.raw));
    return false;
  }

  // Without tags the inspector would never show anything, and nothing would
  // say why; the program still starts, since the text can be edited.
  if (definitions_.TagDefs.empty()) {
    Ask(platform::MessageIcon::Exclamation, platform::MessageButtons::Ok, 310,
        MessageText(312, definitionPath));
  }

  setWindowIcon(QIcon(QStringLiteral(":/tavel/icon110.png")));
  panel->eButton[2]->setText(widgets::Ui(ResourceText(210)));
  panel->eButton[3]->setText(widgets::Ui(ResourceText(211)));
  panel->eButton[1]->setText(widgets::Ui(ResourceText(215)));
  applicationsFolder_ = platform::UserApplicationsFolder();
  registeredProgram_ = RegistrationProgramPath(programPaths, platform::RunningProgramPath());
  menus.mFMenu[7]->setChecked(
      IsHtmlRegistered(platform::DesktopEntries(applicationsFolder_), registeredProgram_));
  panel->eColor[0]->SetColor(255);
  panel->eColor[1]->SetColor(65280);
  panel->eColor[2]->SetColor(16711680);
  return true;
}

int MainWindow::RefreshTagInspector(bool wholeDocument, bool fixTags) {
  eTimer->stop();
  ++refreshCount_;
  const std::string_view text = CheckpointedText();
  if (wholeDocument) {
    elements_ = CheckElements(text, definitions_.CheckFinishTags, fixTags);
    // Written back even when nothing changed: the check counts as an edit.
    tMain->ReplaceBytes(elements_.text);
    // The editor holds the text now; a copy kept here would only take room.
    elements_.text = std::string();
  } else {
    CaretInspection inspection =
        InspectAtCaret(text, tMain->SelectionStart(), tMain->SelectionLength(), definitions_, checkpoints_);
    const TagScan& scan = inspection.scan;
    if (scan.found) {
      CurTagName = scan.CurTagName;
      CurTagStart = scan.CurTagStart;
      CurTagLength = scan.CurTagLength;
      CurTagText = inspection.tagText;
      scannedTextLength_ = static_cast<long>(text.size());
    }
    MarkMatchingTag(inspection.match);
    panel->ShowTag(scan, inspection.related);
    elements_ = std::move(inspection.elements);
    warmTimer_->start(0);
  }
  panel->ShowElementPath(elements_);
  RefreshProblems();
  emit TagInspectorRefreshed();
  return elements_.fixes;
}

std::string_view MainWindow::CheckpointedText() {
  const long changed = tMain->TakeLowestChange();
  if (changed >= 0) {
    checkpoints_.TextChangedFrom(static_cast<std::size_t>(changed));
    lint_.TextChangedFrom(static_cast<std::size_t>(changed));
  }
  // The scans read the editor's own buffer: nothing edits it until they
  // are done.
  return tMain->BytesView();
}

// After a refresh or a load, while nothing else happens, the scans go on
// to the end of the page in slices short enough not to hold up a key
// press, so that the first refresh further on finds their states there.
void MainWindow::WarmCheckpoints() {
  constexpr std::size_t kSlice = 512 << 10;
  if (checkpoints_.Warm(CheckpointedText(), kSlice, definitions_.CheckFinishTags)) warmTimer_->start(0);
}

void MainWindow::MarkMatchingTag(const TagMatch& match) {
  switch (match.kind) {
    case TagMatch::Kind::Paired:
      decorations->MarkTagPair(match.tagStart, match.tagLength, match.partnerStart, match.partnerLength);
      break;
    case TagMatch::Kind::Unpaired:
      decorations->MarkUnpairedTag(match.tagStart, match.tagLength);
      break;
    case TagMatch::Kind::None:
      decorations->ClearTagMarks();
      break;
  }
}

int MainWindow::CheckWholeDocument(bool fixTags) {
  const BusyCursor busy;
  // The check writes the whole text back; keep the reader's place in it.
  const long caret = tMain->SelectionStart();
  const int topLine = tMain->firstVisibleLine();
  const int fixes = RefreshTagInspector(true, fixTags);
  tMain->SetSelection(caret, 0);
  tMain->setFirstVisibleLine(topLine);
  return fixes;
}

void MainWindow::CheckCommand() {
  CheckWholeDocument(false);
  TellIfCheckStopped();
}

void MainWindow::CheckAndFixCommand() {
  const int fixes = CheckWholeDocument(true);
  QCoreApplication::processEvents();
  if (TellIfCheckStopped() || fixes == 0) return;
  Ask(platform::MessageIcon::None, platform::MessageButtons::Ok, 360,
      FillText(361, std::to_string(fixes)));
  QCoreApplication::processEvents();
  RefreshTagInspector(false, false);
}

void MainWindow::RunCleanup(CleanupResult (*command)(std::string_view, const std::vector<std::string>&),
                            const char* what) {
  const std::string text = tMain->Bytes();
  const CleanupResult result = command(text, definitions_.UnformattedTags);
  if (result.text != text) {
    const long caret = tMain->SelectionStart();
    const int topLine = tMain->firstVisibleLine();
    const TextChange change = ChangedSpan(text, result.text);
    tMain->ReplaceRange(static_cast<long>(change.start), static_cast<long>(change.length), change.bytes);
    tMain->SetSelection(std::min(caret, static_cast<long>(result.text.size())), 0);
    tMain->setFirstVisibleLine(topLine);
  }
  Ask(platform::MessageIcon::None, platform::MessageButtons::Ok, 360,
      std::to_string(result.count) + " " + what);
}

void MainWindow::RemoveRemarksCommand() { RunCleanup(RemoveRemarks, "remarks removed"); }

void MainWindow::LowercaseTagsCommand() { RunCleanup(LowercaseTags, "tag names lowercased"); }

void MainWindow::LowercaseTagParametersCommand() {
  RunCleanup(LowercaseTagParameters, "tag parameters lowercased");
}

bool MainWindow::TellIfCheckStopped() {
  if (!elements_.capped) return false;
  Ask(platform::MessageIcon::Exclamation, platform::MessageButtons::Ok, 360, std::string(ResourceText(362)));
  return true;
}

void MainWindow::ArrangeCommand(ArrangeStyle style) {
  const BusyCursor busy;
  const std::string arranged =
      ArrangeSource(tMain->Bytes(), definitions_.CheckFinishTags, definitions_.UnformattedTags, style);
  tMain->ReplaceBytes(arranged);
  tMain->SetSelection(0, 0);
}

void MainWindow::AboutCommand() {
  setEnabled(false);
  if (!frmInfo) {
    frmInfo = new AboutWindow(definitions_.DefinitionInfo);
    frmInfo->setAttribute(Qt::WA_DeleteOnClose);
    connect(frmInfo, &AboutWindow::Closed, this, [this] {
      frmInfo = nullptr;
      setEnabled(true);
      show();
      activateWindow();
    });
  }
  frmInfo->show();
  frmInfo->raise();
  frmInfo->activateWindow();
}

void MainWindow::EditAsTextCommand() {
  if (frmTextIt) return;
  const BusyCursor busy;
  setEnabled(false);
  OnTextChanged();
  frmTextIt = new TextViewWindow(tMain->Bytes(), definitions_.UnformattedTags, tMain->DocumentEncoding());
  frmTextIt->setAttribute(Qt::WA_DeleteOnClose);
  connect(frmTextIt, &TextViewWindow::Closed, this, &MainWindow::TextViewClosed);
  frmTextIt->show();
  frmTextIt->raise();
  frmTextIt->activateWindow();
}

void MainWindow::TextViewClosed() {
  const BusyCursor busy;
  const std::string text = tMain->Bytes();
  const TextChange change = ChangedSpan(text, WriteBackTextPieces(text, frmTextIt->Pieces()));
  if (change.length > 0 || !change.bytes.empty()) {
    tMain->ReplaceRange(static_cast<long>(change.start), static_cast<long>(change.length), change.bytes);
  }
  frmTextIt = nullptr;
  setEnabled(true);
  show();
  activateWindow();
}

void MainWindow::ApplyTag(bool apply) {
  if (panel->Rows().empty()) return;
  // Read in place: nothing edits the text until the plan is made.
  const std::string_view text = tMain->BytesView();
  // The text may have been edited since the rows were read (the refresh
  // timer had not fired yet). The rows still fit the tag if only its place
  // moved; if the tag itself changed, applying them would undo that edit.
  const std::optional<long> start =
      LocateScannedTag(text, CurTagStart, CurTagText, static_cast<long>(text.size()) - scannedTextLength_,
                       tMain->SelectionStart());
  if (!start) {
    RefreshTagInspector(false, false);
    Ask(platform::MessageIcon::Information, platform::MessageButtons::Ok, 330, MessageText(216));
    return;
  }
  CurTagStart = *start;
  const TagApply plan =
      PlanApplyTag(text, CurTagName, CurTagStart, CurTagLength, panel->Rows(), apply, definitions_.CheckQuoteArgs);
  tMain->ReplaceRange(static_cast<long>(plan.place.start), static_cast<long>(plan.place.length), plan.replacement);
  tMain->SetSelection(plan.place.caret, 0);
  tMain->setFocus();
  RefreshTagInspector(false, false);
}

void MainWindow::InsertTag(const std::string& keyword) {
  const std::optional<TagInsert> insert =
      PlanInsertTag(tMain->BytesView(), tMain->SelectionStart(), tMain->SelectionLength(), keyword, definitions_.Presets);
  if (!insert) return;
  tMain->ReplaceRange(insert->position, 0, insert->bytes);
  tMain->SetSelection(insert->caret, 0);
  tMain->setFocus();
}

void MainWindow::CompleteLastTag() {
  const long pos = TagEndPosition(tMain->BytesView(), tMain->SelectionStart());
  tMain->SetSelection(pos, 0);
  RefreshTagInspector(false, false);
  const std::string endTag = CompletionEndTag(elements_);
  if (endTag.empty()) return;
  tMain->ReplaceRange(pos, 0, endTag);
  tMain->SetSelection(pos + static_cast<long>(endTag.size()), 0);
}

void MainWindow::SelectElement(int row) {
  if (row < 0 || row >= static_cast<int>(elements_.entries.size())) return;
  const ElementEntry& entry = elements_.entries[static_cast<std::size_t>(row)];
  tMain->SetSelection(entry.position - 1, static_cast<long>(entry.text.size()));
  tMain->setFocus();
}

platform::MessageAnswer MainWindow::Ask(platform::MessageIcon icon, platform::MessageButtons buttons,
                                        int titleId, const std::string& text) {
  const PromptCursor arrow;
  platform::MessageRequest request;
  request.icon = icon;
  request.buttons = buttons;
  request.title = std::string(ResourceText(titleId));
  request.text = text;
  return prompts_.ShowMessage(request);
}

void MainWindow::OnTextChanged() {
  modified_ = true;
  menus.mFMenu[4]->setEnabled(true);
  UpdateReloadItem();
}

void MainWindow::UpdateReloadItem() {
  // An untitled document has no file to reload from.
  menus.mFMenu[2]->setEnabled(!currentFile_.empty() && menus.mFMenu[4]->isEnabled());
}

void MainWindow::RestartTimer() {
  // Typing goes first; the next refresh takes the warming up again.
  warmTimer_->stop();
  eTimer->start();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // An open text view goes first, so that its edits are in the text that
  // the save question is about.
  if (frmTextIt) frmTextIt->close();
  if (QuerySaveChanges()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ApplyClientSize();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Resize) ApplyClientSize();
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ApplyClientSize() {
  const QSize client = centralWidget()->size();
  const Rect source = DesignRectPixels(MainControl::tMain, dpi_);
  const Rect label = DesignRectPixels(MainControl::eLabel, dpi_);
  const Rect opx = DesignRectPixels(MainControl::OPX, dpi_);
  const ResizedControls sizes = ResizeMainLayout(client.width(), client.height(), source, label, opx);
  tMain->resize(sizes.tMainWidth, sizes.tMainHeight);
  panel->setGeometry(0, 0, source.left, client.height());
  panel->SetElementListHeight(sizes.opxHeight);
}

void MainWindow::GoToPlace(long line, long column) {
  const long lines = tMain->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
  const long index = std::min(line, lines) - 1;
  const long start = tMain->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, index);
  const long end = tMain->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, index);
  tMain->SetSelection(std::min(start + std::max(column, 1L) - 1, end), 0);
  tMain->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
}

void MainWindow::ProblemsCommand(bool shown) {
  if (!shown) {
    if (problems) problems->close();
    return;
  }
  if (!problems) {
    problems = new ProblemsDock(tMain, this);
    addDockWidget(Qt::BottomDockWidgetArea, problems);
    // The window grows by the list's height, so that the source and the
    // inspector keep the room they had.
    constexpr int kListHeight = 160;
    resize(width(), height() + kListHeight);
    resizeDocks({problems}, {kListHeight}, Qt::Vertical);
    connect(problems, &ProblemsDock::ProblemChosen, this, [this](long offset, long length) {
      tMain->SetSelection(offset, length);
      tMain->setFocus();
      RestartTimer();
    });
    // Closed by its own button, the list takes its marks with it.
    connect(problems, &QDockWidget::visibilityChanged, this, [this](bool visible) {
      if (visible || problems->isVisible()) return;
      menus.mProblems->setChecked(false);
      problems->ClearMarks();
    });
  }
  if (linkTargets_) linkTargets_->Forget();
  problems->show();
  RefreshProblems();
}

void MainWindow::RefreshProblems() {
  if (!problems || !problems->isVisible()) return;
  if (!lintRules_) {
    lintRules_ = std::make_unique<LintRules>(definitions_);
    linkTargets_ = std::make_unique<DiskLinkTargets>(*lintRules_);
  }
  const std::string_view text = CheckpointedText();
  const PageLintResult& page = lint_.Lint(text, *lintRules_);
  LinkContext context;
  context.pagePath = currentFile_;
  problems->ShowFindings(MergeFindings(page.findings, CheckLinks(page, text, context, *linkTargets_)),
                         tMain->DocumentEncoding());
}

void MainWindow::ConnectMenus() {
  connect(menus.mProblems, &QAction::toggled, this, &MainWindow::ProblemsCommand);
  connect(menus.mFMenu[1], &QAction::triggered, this, &MainWindow::LoadCommand);
  connect(menus.mFMenu[2], &QAction::triggered, this, &MainWindow::ReloadCommand);
  connect(menus.mFMenu[4], &QAction::triggered, this, &MainWindow::SaveCommand);
  connect(menus.mFMenu[5], &QAction::triggered, this, &MainWindow::SaveAsCommand);
  connect(menus.mFMenu[7], &QAction::triggered, this, &MainWindow::RegisterHtmlFilesCommand);
  connect(menus.mFMenu[9], &QAction::triggered, this, &QWidget::close);
  connect(menus.mEMenu[0], &QAction::triggered, this, [this] { findBar->Open(false); });
  connect(menus.mEMenu[1], &QAction::triggered, findBar, &FindBar::FindNext);
  connect(menus.mEMenu[3], &QAction::triggered, this, [this] { findBar->Open(true); });
  connect(menus.mEMenu[5], &QAction::triggered, this, &MainWindow::EditAsTextCommand);
  connect(menus.mEMenu[7], &QAction::triggered, this, &MainWindow::CompleteLastTag);
  connect(menus.mEncoding, &widgets::EncodingMenu::ChoiceChanged, this, [this] {
    ApplyEncoding();
    RefreshTagInspector(false, false);
  });
  connect(menus.mDMenu[0], &QAction::triggered, this, &MainWindow::CheckCommand);
  connect(menus.mDMenu[1], &QAction::triggered, this, &MainWindow::CheckAndFixCommand);
  connect(menus.mDMenu[3], &QAction::triggered, this, &MainWindow::RemoveRemarksCommand);
  connect(menus.mDMenu[4], &QAction::triggered, this, &MainWindow::LowercaseTagsCommand);
  connect(menus.mDMenu[5], &QAction::triggered, this, &MainWindow::LowercaseTagParametersCommand);
  connect(menus.mIMenu, &QAction::triggered, this, &MainWindow::AboutCommand);
  const std::pair<int, ArrangeStyle> arrangeItems[] = {{7, ArrangeStyle::Detail},
                                                       {8, ArrangeStyle::Standard},
                                                       {9, ArrangeStyle::Smart},
                                                       {10, ArrangeStyle::Compact}};
  for (const auto& [index, style] : arrangeItems) {
    connect(menus.mDMenu[index], &QAction::triggered, this, [this, style] { ArrangeCommand(style); });
  }
  const auto insert = [this](QAction* item, const char* keyword) {
    connect(item, &QAction::triggered, this, [this, keyword] { InsertTag(keyword); });
  };
  const std::pair<int, const char*> insertItems[] = {
      {0, "html"}, {1, "head"}, {4, "frameset"}, {6, "noframes"}, {8, "body"},
      {9, "p"},    {10, "table"}, {12, "font"}, {14, "a"},       {15, "img"}};
  for (const auto& [index, keyword] : insertItems) insert(menus.mTMenu[index], keyword);
  insert(menus.mInsHeadSubMenu[0], "metagen");
  insert(menus.mInsHeadSubMenu[1], "meta");
  insert(menus.mInsHeadSubMenu[2], "title");
  insert(menus.mInsFrameSubMenu[0], "frame");
  insert(menus.mInsTableSubMenu[0], "tbody");
  insert(menus.mInsTableSubMenu[1], "tr");
  insert(menus.mInsTableSubMenu[2], "td");
  insert(menus.mInsFontSubMenu[0], "center");
  insert(menus.mInsFontSubMenu[1], "b");
  insert(menus.mInsFontSubMenu[2], "i");
  insert(menus.mInsFontSubMenu[3], "u");
  connect(tMain, &SourceEditorWidget::FilesDropped, this, &MainWindow::OpenDroppedFiles);
  connect(panel, &InspectorPanel::ElementActivated, this, &MainWindow::SelectElement);
  connect(panel, &InspectorPanel::RelatedTagChosen, this, &MainWindow::InsertTag);
  connect(panel->eButton[2], &QPushButton::clicked, this, [this] { ApplyTag(true); });
  connect(panel->eButton[3], &QPushButton::clicked, this, [this] { ApplyTag(false); });
}

}  // namespace tavel
