#include "tavel/shell/MainWindow.h"

#include "html/CodePage.h"
#include "platform/DesktopEntries.h"
#include "widgets/EncodingMenu.h"
#include "tavel/inspector/InspectorPanel.h"
#include "platform/FileIO.h"
#include "platform/Prompts.h"
#include "tavel/document/DocumentFiles.h"
#include "tavel/document/ShellRegistration.h"
#include "tavel/document/TemplateCaptions.h"
#include "tavel/resources/StringTable.h"
#include "widgets/QtText.h"
#include "tavel/shell/BusyCursor.h"
#include "tavel/shell/SourceEditorWidget.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

// The document's side of the main window: loading and saving, the File
// menu, the New submenu with its templates, and dropped files.

namespace tavel {
namespace {

// The program's own message stays as it was, and the system's reason follows
// on a line of its own.
std::string WithReason(std::string message, const std::string& reason) {
  if (!reason.empty()) message += "\r" + reason;
  return message;
}

}  // namespace

bool MainWindow::LoadDocument(const std::string& requestedPath, bool skipFirstLine, int errorKind) {
  const std::string path = requestedPath.empty() ? currentFile_ : requestedPath;
  std::string bytes;
  std::string reason;
  const BusyCursor busy;
  if (!platform::ReadWholeFile(path, &bytes, &reason)) {
    if (errorKind == 1 || errorKind == 2) {
      Ask(platform::MessageIcon::None, platform::MessageButtons::Ok, 320,
          WithReason(MessageText(errorKind == 1 ? 321 : 322, path), reason));
    }
    return false;
  }
  const std::string_view content = skipFirstLine ? TemplateContent(bytes) : std::string_view(bytes);
  const html::EncodingGuess guess = html::DetectEncoding(content);
  detectedEncoding_ = guess.encoding;
  ApplyEncoding();
  tMain->LoadBytes(content);
  // The scans start on the new page once the window has been shown.
  warmTimer_->start(kWarmAfterLoad);
  modified_ = false;
  menus.mFMenu[2]->setEnabled(false);
  menus.mFMenu[4]->setEnabled(false);
  currentFile_ = path;
  SetTitleForFile();
  // Told on every load: each such page opens as Western.
  if (!guess.declared.empty()) {
    Ask(platform::MessageIcon::Information, platform::MessageButtons::Ok, 200,
        html::UnsupportedEncodingText(guess.declared));
  }
  return true;
}

void MainWindow::ApplyEncoding() {
  const html::Encoding encoding = menus.mEncoding->Effective(detectedEncoding_);
  tMain->SetEncoding(encoding);
  panel->SetEncoding(encoding);
}

bool MainWindow::SaveDocument(const std::string& requestedPath) {
  const std::string path = requestedPath.empty() ? currentFile_ : requestedPath;
  std::string reason;
  const BusyCursor busy;
  if (!platform::WriteFileAtomic(path, tMain->BytesView(), &reason)) {
    Ask(platform::MessageIcon::Critical, platform::MessageButtons::Ok, 332, WithReason(MessageText(333), reason));
    return false;
  }
  currentFile_ = path;
  modified_ = false;
  SetTitleForFile();
  UpdateReloadItem();
  return true;
}

bool MainWindow::QuerySaveChanges() {
  if (!modified_) return true;
  switch (Ask(platform::MessageIcon::Critical, platform::MessageButtons::YesNoCancel, 330,
              MessageText(331))) {
    case platform::MessageAnswer::No:
      return true;
    case platform::MessageAnswer::Yes: {
      const std::string target = currentFile_.empty() ? AskSavePath() : currentFile_;
      return !target.empty() && SaveDocument(target);
    }
    default:
      return false;
  }
}

std::string MainWindow::AskSavePath() {
  platform::FileDialogRequest request;
  request.title = std::string(ResourceText(122));
  request.filter = DocumentDialogFilter();
  request.initialFolder = DialogFolder();
  request.flags = platform::kSaveDialogFlags;
  const std::string chosen = prompts_.ShowFileDialog(request);
  if (chosen.empty()) return chosen;
  const std::string path = CompleteHtmlExtension(chosen);
  // The dialog asked before replacing the name as typed; the page goes to
  // the completed name, so ask again when that one exists.
  if (path != chosen && platform::FileExists(path) &&
      Ask(platform::MessageIcon::Exclamation, platform::MessageButtons::YesNo, 122,
          MessageText(123, path)) != platform::MessageAnswer::Yes) {
    return {};
  }
  return path;
}

std::string MainWindow::DialogFolder() const {
  return DocumentDialogFolder(currentFile_, widgets::PathFromUi(QDir::homePath()));
}

void MainWindow::SetTitleForFile() {
  const std::string title = FillText(201, currentFile_);
  setWindowTitle(widgets::Ui(title, html::TextEncoding(title)));
}

std::string MainWindow::AskOpenPath() {
  platform::FileDialogRequest request;
  request.title = std::string(ResourceText(121));
  request.filter = DocumentDialogFilter();
  request.initialFolder = DialogFolder();
  request.flags = platform::kOpenDialogFlags;
  return prompts_.ShowFileDialog(request);
}

void MainWindow::LoadCommand() {
  if (!QuerySaveChanges()) return;
  const std::string path = AskOpenPath();
  if (!path.empty()) LoadDocument(path, false, 1);
}

void MainWindow::ReloadCommand() {
  if (currentFile_.empty()) return;
  if (Ask(platform::MessageIcon::Critical, platform::MessageButtons::YesNo, 300, MessageText(301)) ==
      platform::MessageAnswer::Yes) {
    LoadDocument("", false, 1);
  }
}

void MainWindow::SaveCommand() {
  if (currentFile_.empty()) {
    SaveAsCommand();
  } else {
    SaveDocument("");
  }
}

void MainWindow::SaveAsCommand() {
  const std::string path = AskSavePath();
  if (!path.empty()) SaveDocument(path);
}

void MainWindow::RegisterHtmlFilesCommand(bool wanted) {
  platform::DesktopEntries entries(applicationsFolder_);
  const HtmlRegistration result = SetHtmlRegistration(entries, wanted, registeredProgram_);
  menus.mFMenu[7]->setChecked(result.registered);
  if (result.errorText != 0) {
    Ask(platform::MessageIcon::Critical, platform::MessageButtons::Ok, 310,
        MessageText(result.errorText, result.entryPath));
  }
}

void MainWindow::LoadUntitled(const std::string& path, bool skipFirstLine, int errorKind) {
  if (!QuerySaveChanges()) return;
  if (!LoadDocument(path, skipFirstLine, errorKind)) return;
  // A new page from the skeleton or a template has no file yet, so Save asks
  // for a name instead of writing over the template.
  currentFile_.clear();
  setWindowTitle(widgets::Ui(ResourceText(200)));
}

void MainWindow::BuildTemplateMenu() {
  const std::vector<TemplateEntry> templates = FindTemplates(templateFolder_);
  TemplateFiles.clear();
  for (const TemplateEntry& entry : templates) TemplateFiles.push_back(templateFolder_ + entry.fileName);

  QMenu* menu = menus.mDNew;
  menu->clear();
  menus.mDNewMenu.clear();
  const auto add = [&](QAction* action) { menus.mDNewMenu.push_back(action); };
  add(menu->addAction(widgets::Ui(ResourceText(240)), this, [this] { LoadUntitled(skeletonPath_, false, 1); }));
  add(menu->addSeparator());
  menus.mDNewMenu.back()->setVisible(!templates.empty());
  for (std::size_t i = 0; i < templates.size(); ++i) {
    add(menu->addAction(widgets::Ui(templates[i].caption), this,
                        [this, i] { LoadUntitled(TemplateFiles[i], true, 2); }));
  }
  add(menu->addSeparator());
  add(menu->addAction(widgets::Ui(ResourceText(241)), this, &MainWindow::BuildTemplateMenu));
}

void MainWindow::OpenDroppedFiles(const QStringList& paths) {
  if (paths.size() != 1 || paths.front().isEmpty()) return;
  if (QuerySaveChanges()) LoadDocument(widgets::PathFromUi(paths.front()), false, 1);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (IsOneFileDrop(event->mimeData())) AcceptDropAsCopy(event);
}

void MainWindow::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) paths << url.toLocalFile();
  AcceptDropAsCopy(event);
  OpenDroppedFiles(paths);
}

}  // namespace tavel
