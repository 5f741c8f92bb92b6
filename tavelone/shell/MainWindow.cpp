#include "tavelone/shell/MainWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "platform/FileIO.h"
#include "platform/Prompts.h"
#include "tavelone/grid/InspectorPanel.h"
#include "tavelone/grid/TagParse.h"
#include "tavelone/shell/GridControl.h"
#include "tavelone/shell/MainLayout.h"
#include "tavelone/shell/ProgramFiles.h"
#include "tavelone/shell/QtText.h"
#include "tavelone/shell/TextBoxControl.h"

namespace tavelone {
namespace {

constexpr char kTitle[] = "Tavelline HTML Editor";
constexpr char kExplorerVerbCommandKey[] = "htmlfile\\Shell\\Tavelline\\Command";
constexpr int kDesignWidth = 10830;  // twips
constexpr int kDesignHeight = 7335;

double LogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInch() : 96.0;
}

}  // namespace

MainWindow::MainWindow(platform::Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts), dpi_(LogicalDpi()) {
  setObjectName(QStringLiteral("MAIN"));
  setWindowTitle(QString::fromLatin1(kTitle));
  auto* client = new QWidget(this);
  setCentralWidget(client);
  panel = new InspectorPanel(dpi_, tables_, client);
  HTX = new TextBoxControl(client);
  HTX->setObjectName(QStringLiteral("HTX"));
  const Rect text = DesignRectPixels(MainControl::HTX, dpi_);
  HTX->setGeometry(text.left, text.top, text.width, text.height);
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
  for (QAction* action : menus.ShortcutActions()) HTX->ReleaseKey(action->shortcut());
  // Until the verb can be registered, the item keeps showing the stored state.
  connect(menus.explorerContextMenu, &QAction::triggered, this, &MainWindow::ShowExplorerVerbState);

  // The designed outer size: the text box at its designed size beside the panel.
  resize(TwipsToPixels(kDesignWidth, dpi_), TwipsToPixels(kDesignHeight, dpi_));
}

bool MainWindow::Load(const std::string& commandLine, const std::string& definitionsPath) {
  ShowExplorerVerbState();
  if (commandLine.empty()) {
    DisableMenu(menus.document);
    DisableMenu(menus.edit);
    panel->OPX->setEnabled(false);
    HTX->setEnabled(false);
    return true;
  }
  panel->MSX->SetRows(0);

  bool loadFailed = false;
  const DocumentArgument argument = DocumentPathFromArguments(commandLine);
  if (argument.malformed) loadFailed = true;
  documentPath_ = argument.path;
  if (!ldfile(documentPath_)) loadFailed = true;
  if (!LoadDefinitions(definitionsPath, &tables_)) loadFailed = true;

  if (loadFailed) {
    platform::MessageRequest request;
    request.icon = platform::MessageIcon::Critical;
    request.buttons = platform::MessageButtons::Ok;
    request.title = "Warning";
    request.text = "Error loading file";
    prompts_.ShowMessage(request);
    return false;
  }
  setWindowTitle(windowTitle() + QStringLiteral(" - ") + Ui(documentPath_));
  return true;
}

void MainWindow::refrr() {
  CHKTIM->stop();
  ++refreshCount_;
  panel->OPX->clear();
  genprev("");
  const std::string text = HTX->Bytes();
  const long caret = HTX->SelectionStart();
  const TagAtCaret tag = FindTagAtCaret(text, caret);
  const std::string definition = tag.inside ? TagDefinition(tables_.LST, tag.content) : std::string();
  panel->ShowGrid(BuildGridCells(definition, tag));
  panel->GetItems(false);
  if (caret != 0) panel->ShowOpenTags(ListOpenTags(text, caret, tables_.DAT));
  emit Refreshed();
}

bool MainWindow::ldfile(const std::string& path) {
  const std::string& file = path.empty() ? documentPath_ : path;
  std::string bytes;
  const bool read = platform::ReadWholeFile(file, &bytes);
  HTX->LoadBytes(read ? bytes : std::string());
  genprev(file);
  return read;
}

void MainWindow::genprev(const std::string&) {}

std::string MainWindow::ReadRegString(const std::string&) const { return std::string(); }

void MainWindow::ShowExplorerVerbState() {
  menus.explorerContextMenu->setChecked(!ReadRegString(kExplorerVerbCommandKey).empty());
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
