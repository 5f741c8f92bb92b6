#include "tavelone/shell/MainWindow.h"

// The document's side of TavelOne's main window: the Document menu (Create
// new with the template chooser, Restore, Save, Quit), closing the window,
// and the preview window with View, Preview.

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/CommandLine.h"
#include "platform/FileIO.h"
#include "platform/Prompts.h"
#include "tavelone/shell/BrowserControl.h"
#include "tavelone/shell/PreviewWindow.h"
#include "widgets/QtText.h"
#include "tavelone/shell/TemplateChooser.h"
#include "tavelone/shell/TextBoxControl.h"

namespace tavelone {
namespace {

// A question shows the question icon; a failure (Ok alone) the error icon.
platform::MessageAnswer Ask(platform::Prompts& prompts, platform::MessageButtons buttons, const std::string& text) {
  platform::MessageRequest request;
  request.icon = buttons == platform::MessageButtons::Ok ? platform::MessageIcon::Critical
                                                         : platform::MessageIcon::Question;
  request.buttons = buttons;
  request.title = "Warning";
  request.text = text;
  return prompts.ShowMessage(request);
}

// A folder of the user's own: a fixed name in a folder that every user
// shares could be a link that someone else planted.
std::string DefaultFixedPreviewPath() {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  return FixedPreviewPath(widgets::PathFromUi(cache + QStringLiteral("/tavelone")));
}

}  // namespace

MainWindow::~MainWindow() {
  if (chooser_) {
    chooser_->disconnect(this);
    delete chooser_;
  }
  delete preview_;
}

void MainWindow::ConnectDocumentCommands() {
  programFolder_ = platform::RunningProgramFolder();
  fixedPreviewPath_ = DefaultFixedPreviewPath();
  connect(menus.createNewItems[0], &QAction::triggered, this, [this] { CreateNew(TemplateKind::Standard); });
  connect(menus.createNewItems[1], &QAction::triggered, this, [this] { CreateNew(TemplateKind::Frameset); });
  connect(menus.documentItems[1], &QAction::triggered, this, &MainWindow::Restore);
  connect(menus.documentItems[3], &QAction::triggered, this, &MainWindow::svfile);
  connect(menus.documentItems[5], &QAction::triggered, this, &MainWindow::Quit);
  connect(menus.open, &QAction::triggered, this, &MainWindow::OpenPage);
  connect(menus.preview, &QAction::triggered, this, &MainWindow::Preview);
}

bool MainWindow::svfile() {
  std::string target = documentPath_;
  if (untitled_) {
    platform::FileDialogRequest request;
    request.title = "Save document as";
    request.filter = std::string("Html document\0*.htm;*.html\0All files (*.*)\0*.*", 46);
    request.flags = platform::kSaveDialogFlags;
    request.initialFolder = widgets::PathFromUi(QFileInfo(widgets::PathUi(documentPath_)).absolutePath());
    target = prompts_.ShowFileDialog(request);
    if (target.empty()) return false;
  }
  std::string reason;
  if (platform::WriteFileAtomic(target, HTX->BytesView(), &reason)) {
    if (untitled_) {
      untitled_ = false;
      documentPath_ = target;
      previewedText_.reset();
      setWindowTitle(QStringLiteral("Tavelline HTML Editor - ") + widgets::PathUi(documentPath_));
      if (preview_) ShowPreviewWindow();  // titled with the new name
    }
    return true;
  }
  Ask(prompts_, platform::MessageButtons::Ok, "Error saving file\n" + reason);
  return false;
}

void MainWindow::Restore() {
  if (Ask(prompts_, platform::MessageButtons::YesNo, "Are you sure?") == platform::MessageAnswer::Yes) {
    ldfile(untitled_ ? templatePath_ : std::string());
  }
}

bool MainWindow::MayEnd() {
  switch (Ask(prompts_, platform::MessageButtons::YesNoCancel, "Do you want to save your document?")) {
    case platform::MessageAnswer::Yes:
      return svfile();
    case platform::MessageAnswer::No:
      return true;
    default:
      return false;
  }
}

void MainWindow::Quit() {
  // Without a page there is nothing to save.
  if (documentLoaded_ && !MayEnd()) return;
  endDecided_ = true;
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Without a document there is nothing to save.
  if (!endDecided_ && !documentPath_.empty() && !MayEnd()) {
    event->ignore();
    return;
  }
  endDecided_ = false;
  event->accept();
  // The program ends with its main window.
  if (chooser_) chooser_->reject();
  if (preview_) preview_->close();
}

void MainWindow::CreateNew(TemplateKind kind) {
  if (Ask(prompts_, platform::MessageButtons::YesNo, "Are you sure?") != platform::MessageAnswer::Yes) return;
  setEnabled(false);
  chooser_ = new TemplateChooser(TemplateFolder(programFolder_, kind), dpi_);
  connect(chooser_, &TemplateChooser::TemplateChosen, this, [this](const std::string& path) {
    ldfile(path);
    // A new page: Save asks for its name.
    untitled_ = true;
    templatePath_ = path;
    setWindowTitle(QStringLiteral("Tavelline HTML Editor"));
    if (preview_) ShowPreviewWindow();
  });
  // Whichever way the chooser closes, this window takes input again.
  connect(chooser_, &QDialog::finished, this, [this] {
    setEnabled(true);
    activateWindow();
    chooser_->deleteLater();
    chooser_ = nullptr;
  });
  chooser_->show();
  chooser_->activateWindow();
}

void MainWindow::ShowPreviewWindow() {
  if (!preview_) {
    preview_ = new PreviewWindow(dpi_);
    // A link followed in the preview shows another page: the next refresh
    // must bring the preview file back, changed or not.
    connect(preview_->PREV, &QWebEngineView::urlChanged, this, [this](const QUrl& address) {
      if (address != FileAddress(PreviewFilePath(documentPath_))) previewedText_.reset();
    });
  }
  preview_->PREV->SetEncoding(HTX->DocumentEncoding());
  const QString name = untitled_ ? QStringLiteral("Untitled") : QFileInfo(widgets::PathUi(documentPath_)).fileName();
  preview_->setWindowTitle(QStringLiteral("Preview - ") + name);
  preview_->show();
}

void MainWindow::genprev(const std::string& path) {
  if (path.empty()) {
    PreviewText(HTX->Bytes());
    return;
  }
  ShowPreviewWindow();
  previewedText_.reset();
  preview_->PREV->Navigate(path);
}

void MainWindow::PreviewText(std::string_view text) {
  ShowPreviewWindow();
  if (!documentLoaded_) return;
  // The browser takes seconds over a big page: a refresh after a mere caret
  // move leaves the page it shows already.
  if (previewedText_ && *previewedText_ == text) return;
  const std::string file = PreviewFilePath(documentPath_);
  // A document that is itself named "$preview.htm" would be saved behind
  // the user's back at every refresh.
  if (SameFile(file, documentPath_) || !platform::WriteScratchFile(file, text)) return;
  preview_->PREV->Navigate(file);
  previewedText_ = std::string(text);
}

void MainWindow::Preview() {
  const QString folder = QFileInfo(widgets::PathUi(fixedPreviewPath_)).absolutePath();
  if (!QDir().mkpath(folder) || SameFile(fixedPreviewPath_, documentPath_) ||
      !platform::WriteScratchFile(fixedPreviewPath_, HTX->Bytes())) {
    return;
  }
  ShowPreviewWindow();
  previewedText_.reset();
  preview_->PREV->Navigate(fixedPreviewPath_);
}

}  // namespace tavelone
