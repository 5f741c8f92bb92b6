#include "tavelone/shell/MainWindow.h"

#include <QAction>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "platform/CommandLine.h"
#include "platform/DesktopEntries.h"
#include "widgets/EncodingMenu.h"
#include "platform/FileIO.h"
#include "platform/Prompts.h"
#include "widgets/EditActions.h"
#include "widgets/SourceDecorations.h"
#include "tavelone/about/AboutBox.h"
#include "tavelone/grid/GridEdits.h"
#include "tavelone/grid/InspectorPanel.h"
#include "tavelone/grid/TagParse.h"
#include "tavelone/grid/TagRewrite.h"
#include "tavelone/shell/GridControl.h"
#include "tavelone/shell/MainLayout.h"
#include "tavelone/shell/ProgramFiles.h"
#include "widgets/QtText.h"
#include "platform/Screen.h"
#include "tavelone/shell/ShellRegistration.h"
#include "tavelone/shell/TextBoxControl.h"

namespace tavelone {
namespace {

constexpr char kTitle[] = "Tavelline HTML Editor";
constexpr int kDesignWidth = 10830;  // twips
constexpr int kDesignHeight = 7335;

}  // namespace

MainWindow::MainWindow(platform::Prompts& prompts, QWidget* parent)
    : QMainWindow(parent),
      prompts_(prompts),
      applicationsFolder_(platform::UserApplicationsFolder()),
      verbProgram_(platform::RunningProgramPath()),
      dpi_(platform::LogicalDpi()) {
  setObjectName(QStringLiteral("MAIN"));
  setWindowTitle(QString::fromLatin1(kTitle));
  auto* client = new QWidget(this);
  setCentralWidget(client);
  panel = new InspectorPanel(dpi_, tables_, client);
  HTX = new TextBoxControl(client);
  HTX->setObjectName(QStringLiteral("HTX"));
  const Rect text = DesignRectPixels(MainControl::HTX, dpi_);
  HTX->setGeometry(text.left, text.top, text.width, text.height);
  HTX->setAccessibleName(tr("Source"));
  HTX->setAccessibleDescription(tr("The page's HTML source"));
  // Tab walks the panel, then the source; Tab in the source types a TAB.
  setTabOrder(panel->OPX, HTX);
  panel->setGeometry(0, 0, text.left, text.top + text.height);

  CHKTIM = new QTimer(this);
  CHKTIM->setObjectName(QStringLiteral("CHKTIM"));
  CHKTIM->setInterval(500);
  CHKTIM->setTimerType(Qt::PreciseTimer);
  connect(CHKTIM, &QTimer::timeout, this, &MainWindow::refrr);
  connect(HTX, &TextBoxControl::SelChange, CHKTIM, qOverload<>(&QTimer::start));

  menus = BuildMainMenus(menuBar());
  // The menu's keys win over the text box's own: Ctrl+C completes a tag and
  // does not copy. Keys of disabled items are taken from the box as well, so
  // they do nothing rather than something the menu does not promise.
  QList<QKeySequence> taken;
  for (QAction* action : menus.ShortcutActions()) {
    HTX->ReleaseKey(action->shortcut());
    taken.append(action->shortcut());
  }
  ClaimMenuKeys(panel);
  // Undo, Redo, Cut, Copy and Paste of the source; Copy has no Ctrl+C here.
  editActions = new widgets::EditActions(menus.edit, HTX, taken, false);
  decorations = new widgets::SourceDecorations(HTX, "tavelone");
  decorations->BindMenuItems(menus.syntaxColours, menus.lineNumbers);
  connect(menus.editItems[2], &QAction::triggered, this, &MainWindow::Complete);
  ConnectDocumentCommands();
  connect(panel->APPXX, &QPushButton::clicked, this, [this] { ReplaceData(true); });
  connect(panel->REMXX, &QPushButton::clicked, this, [this] { ReplaceData(false); });
  connect(panel->OPX, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { SelectOpenTag(panel->OPX->row(item)); });
  connect(menus.explorerContextMenu, &QAction::triggered, this, &MainWindow::ExplorerContextMenu);
  connect(menus.about, &QAction::triggered, this, &MainWindow::About);
  connect(menus.encoding, &widgets::EncodingMenu::ChoiceChanged, this, [this] {
    ApplyEncoding();
    previewedText_.reset();  // the same bytes are shown anew in the other encoding
    if (!documentPath_.empty()) refrr();
  });
  installEventFilter(this);  // see eventFilter: no closing while the about box is open

  // The designed outer size: the text box at its designed size beside the panel.
  resize(platform::TwipsToPixels(kDesignWidth, dpi_), platform::TwipsToPixels(kDesignHeight, dpi_));
}

bool MainWindow::Load(const std::string& commandLine, const std::string& definitionsPath) {
  ShowExplorerVerbState();
  definitionsPath_ = definitionsPath;
  if (commandLine.empty()) {
    // Nothing to edit yet: the Document menu offers Open... and Quit.
    DisableMenu(menus.document);
    menus.document->setEnabled(true);
    menus.document->menuAction()->setEnabled(true);
    menus.open->setEnabled(true);
    menus.documentItems[5]->setEnabled(true);
    DisableMenu(menus.edit);
    panel->OPX->setEnabled(false);
    HTX->setEnabled(false);
    return true;
  }
  panel->MSX->SetRows(0);

  // Each file that failed, with its name and on the next line the reason.
  std::string failures;
  const auto fail = [&failures](const std::string& name, const std::string& reason) {
    if (!failures.empty()) failures += '\n';
    failures += "Error loading file: " + name + '\n' + reason;
  };
  std::string reason;
  const DocumentArgument argument = DocumentPathFromArguments(commandLine);
  documentPath_ = argument.path;
  if (argument.malformed) {
    fail(commandLine, "a lone double quote names no file");
    ldfile(documentPath_);
  } else if (!ldfile(documentPath_, &reason)) {
    fail(documentPath_, reason);
  }
  if (!LoadDefinitions(definitionsPath, &tables_, &reason)) fail(definitionsPath, reason);

  if (!failures.empty()) {
    // The box is modal: the refresh that the load scheduled must not run
    // under it and write a preview of a document that never loaded.
    CHKTIM->stop();
    platform::MessageRequest request;
    request.icon = platform::MessageIcon::Critical;
    request.buttons = platform::MessageButtons::Ok;
    request.title = "Warning";
    request.text = failures;
    prompts_.ShowMessage(request);
    return false;
  }
  documentLoaded_ = true;
  setWindowTitle(QString::fromLatin1(kTitle) + QStringLiteral(" - ") + widgets::PathUi(documentPath_));
  // The window opens with the caret in the page, ready for typing.
  HTX->setFocus();
  return true;
}

void MainWindow::refrr() {
  CHKTIM->stop();
  ++refreshCount_;
  panel->OPX->clear();
  const std::string text = HTX->Bytes();
  PreviewText(text);  // genprev("") on the text already read
  const long caret = HTX->SelectionStart();
  const TagAtCaret tag = FindTagAtCaret(text, caret);
  const std::string definition = tag.inside ? TagDefinition(tables_.LST, tag.content) : std::string();
  shownGrid_.cells = BuildGridCells(definition, tag);
  shownGrid_.tagText = std::string(SpanText(text, {tag.start, tag.length}));
  panel->ShowGrid(shownGrid_.cells);
  panel->GetItems(false);
  openTags_.clear();
  if (caret != 0) openTags_ = ListOpenTags(text, caret, tables_.DAT);
  panel->ShowOpenTags(openTags_);
  MarkMatchingTag(text, caret);
  emit Refreshed();
}

void MainWindow::MarkMatchingTag(const std::string& text, long caret) {
  const OpenTagMatch match = MatchingOpenTag(text, caret, tables_.DAT);
  switch (match.kind) {
    case OpenTagMatch::Kind::Paired:
      decorations->MarkTagPair(match.tag.start, match.tag.length, match.partner.start, match.partner.length);
      break;
    case OpenTagMatch::Kind::Unpaired:
      decorations->MarkUnpairedTag(match.tag.start, match.tag.length);
      break;
    case OpenTagMatch::Kind::None:
      decorations->ClearTagMarks();
      break;
  }
}

void MainWindow::ReplaceData(bool apply) {
  if (panel->MSX->Rows() < 2) return;
  std::string text = HTX->Bytes();
  Span span = ParseSpan(panel->MSX->Text(1));
  if (span.start < 1 || SpanText(text, span) != shownGrid_.tagText) {
    // The text changed under the grid since it was filled. Refresh first:
    // while the caret still stands in the same tag, the grid's edits go onto
    // it as it is now, and the typing stays too.
    const std::vector<std::string> edited = panel->MSX->Cells();
    const GridSnapshot before = shownGrid_;
    refrr();
    const std::optional<std::vector<std::string>> cells = CarryGridEdits(before, edited, shownGrid_);
    if (!cells) {
      platform::MessageRequest request;
      request.icon = platform::MessageIcon::Exclamation;
      request.buttons = platform::MessageButtons::Ok;
      request.title = "Warning";
      request.text = std::string(apply ? "Nothing was applied" : "Nothing was removed") +
                     ": the text changed and the caret is no longer in the tag the grid showed.";
      prompts_.ShowMessage(request);
      return;
    }
    panel->ShowGrid(*cells);
    text = HTX->Bytes();
    span = ParseSpan(panel->MSX->Text(1));
  }
  const std::string newText = apply ? BuildTag(panel->MSX->Cells()) : std::string();
  const Replacement replacement = PlanReplacement(text, span, newText);
  HTX->ReplaceRange(static_cast<long>(replacement.from), static_cast<long>(replacement.count), newText);
  HTX->SetSelection(replacement.caret, 0);
  HTX->setFocus();
}

void MainWindow::Complete() {
  refrr();
  if (openTags_.empty()) return;
  const std::string endTag = EndTagFor(openTags_.back());
  if (endTag.empty()) return;
  const long caret = HTX->SelectionStart();
  HTX->ReplaceRange(caret, 0, endTag);
  HTX->SetSelection(caret + static_cast<long>(endTag.size()), 0);
}

void MainWindow::SelectOpenTag(int row) {
  if (row < 0 || row >= static_cast<int>(openTags_.size())) return;
  const TextSelection selection =
      OpenTagSelection(HTX->Bytes(), OpenTagEntryPosition(openTags_[static_cast<std::size_t>(row)]));
  HTX->SetSelection(selection.start, selection.length);
  HTX->setFocus();
}

bool MainWindow::ldfile(const std::string& path, std::string* reason) {
  const std::string& file = path.empty() ? documentPath_ : path;
  std::string bytes;
  const bool read = platform::ReadWholeFile(file, &bytes, reason);
  if (!read) bytes.clear();
  const html::EncodingGuess guess = html::DetectEncoding(bytes);
  detectedEncoding_ = guess.encoding;
  ApplyEncoding();
  HTX->LoadBytes(bytes);
  // Told on every load: each such page opens as Western.
  if (!guess.declared.empty()) {
    platform::MessageRequest request;
    request.icon = platform::MessageIcon::Information;
    request.title = "Encoding";
    request.text = html::UnsupportedEncodingText(guess.declared);
    prompts_.ShowMessage(request);
  }
  genprev(file);
  return read;
}

void MainWindow::ApplyEncoding() {
  const html::Encoding encoding = menus.encoding->Effective(detectedEncoding_);
  HTX->SetEncoding(encoding);
  panel->SetEncoding(encoding);
}

std::string MainWindow::ReadRegString(const std::string& subkey) const {
  return tavelone::ReadRegString(platform::DesktopEntries(applicationsFolder_), subkey);
}

// Checked only when the verb starts this program: a verb left by the other
// program, or by a copy elsewhere, is not this one's to take off, and
// checking the item takes it over.
void MainWindow::ShowExplorerVerbState() {
  menus.explorerContextMenu->setChecked(
      !verbProgram_.empty() &&
      ReadRegString(std::string(kExplorerVerbCommandKey)) == ExplorerVerbCommand(verbProgram_));
}

void MainWindow::ExplorerContextMenu(bool wanted) {
  platform::DesktopEntries entries(applicationsFolder_);
  const ExplorerVerbChange change = SetExplorerVerb(entries, wanted, verbProgram_);
  menus.explorerContextMenu->setChecked(change.registered);
  if (change.error == ExplorerVerbError::None) return;
  platform::MessageRequest request;
  request.icon = platform::MessageIcon::Critical;
  request.buttons = platform::MessageButtons::Ok;
  request.title = "Explorer Context Menu";
  request.text = ExplorerVerbErrorText(change);
  prompts_.ShowMessage(request);
}

void MainWindow::About() {
  if (!about_) {
    about_ = new AboutBox(dpi_);
    about_->setAttribute(Qt::WA_DeleteOnClose);
    connect(about_, &AboutBox::Closed, this, [this] {
      about_ = nullptr;
      setEnabled(true);
      show();
      activateWindow();
    });
    connect(this, &QObject::destroyed, about_, &QObject::deleteLater);
  }
  setEnabled(false);
  about_->Open();
}

AboutBox* MainWindow::AboutForm() const { return about_; }

void MainWindow::OpenPage() {
  if (documentLoaded_) return;
  platform::FileDialogRequest request;
  request.title = "Open document";
  request.filter = std::string("Html document\0*.htm;*.html\0All files (*.*)\0*.*", 46);
  request.flags = platform::kOpenDialogFlags;
  const std::string path = prompts_.ShowFileDialog(request);
  if (path.empty()) return;
  if (!Load("\"" + path + "\"", definitionsPath_)) {
    documentPath_.clear();  // still a window without a page
    HTX->LoadBytes("");
    return;
  }
  menus.open->setEnabled(false);
  for (QAction* action : {menus.documentItems[1], menus.documentItems[3], menus.createNew->menuAction()}) {
    action->setEnabled(true);
  }
  menus.createNew->setEnabled(true);
  for (QAction* action : menus.createNewItems) action->setEnabled(true);
  menus.edit->setEnabled(true);
  menus.edit->menuAction()->setEnabled(true);
  for (QAction* action : {menus.editItems[2], editActions->undo, editActions->redo, editActions->cut,
                          editActions->copy, editActions->paste}) {
    action->setEnabled(true);
  }
  for (QAction* action : menus.edit->actions()) {
    if (action->isSeparator()) action->setEnabled(true);
  }
  panel->OPX->setEnabled(true);
  HTX->setEnabled(true);
  HTX->setFocus();
}

void MainWindow::UseDesktopEntries(const std::string& applicationsFolder, const std::string& programPath) {
  applicationsFolder_ = applicationsFolder;
  verbProgram_ = programPath;
}

// The menu's keys win over the panel's controls as well: Ctrl+C in a value
// box completes a tag instead of copying.
void MainWindow::ClaimMenuKeys(QWidget* root) {
  root->installEventFilter(this);
  for (QWidget* child : root->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A disabled window takes no input, and closing it would leave the about
  // box open without a window to return to.
  if (watched == this && event->type() == QEvent::Close && about_) {
    event->ignore();
    return true;
  }
  if (event->type() == QEvent::ShortcutOverride) {
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (QAction* action : menus.ShortcutActions()) {
      // Left unanswered, the override lets the menu's shortcut fire.
      if (action->shortcut() == pressed) return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ApplyWindowSize();
}

// The places follow the window's outer size, frame and menu bar included.
void MainWindow::ApplyWindowSize() {
  const QSize outer = frameGeometry().size();
  const ResizedMain places = ResizeMain(outer.width(), outer.height(), DesignRectPixels(MainControl::OPX, dpi_),
                                        DesignRectPixels(MainControl::MSX, dpi_));
  HTX->setGeometry(places.htxLeft, HTX->y(), places.htxWidth, places.htxHeight);
  panel->setGeometry(0, 0, places.htxLeft, centralWidget()->height());
  panel->SetOpenTagListHeight(places.opxHeight);
}

}  // namespace tavelone
