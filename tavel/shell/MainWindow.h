#pragma once
// frmMain, Tavel's main window: the source text tMain, the tag inspector
// panel beside it, and the menu bar. It holds the definition tables and the
// document state for the whole run, reads controls, calls the logic units
// and writes their results back.

#include <QMainWindow>
#include <string>
#include <vector>

#include "html/Encoding.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/CaretInspection.h"
#include "tavel/inspector/ElementPath.h"
#include "tavel/lint/DiskLinkTargets.h"
#include "tavel/lint/PageLint.h"
#include "tavel/tools/SourceArranger.h"
#include "tavel/tools/SourceCleanup.h"
#include "tavel/shell/AppPaths.h"
#include "tavel/shell/MainWindowMenus.h"

class QTimer;

namespace platform {
class Prompts;
enum class MessageAnswer;
enum class MessageButtons;
enum class MessageIcon;
}
namespace widgets {
class EditActions;
class SourceDecorations;
}

namespace tavel {

class AboutWindow;
class CompletionPopup;
class FindBar;
class InspectorPanel;
class ProblemsDock;
class SourceEditorWidget;
class TextViewWindow;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // prompts answers every modal question; it must outlive the window.
  explicit MainWindow(platform::Prompts& prompts, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Start-up before the window is shown: the title, the document named on
  // commandLine, the definitions beside the program that programPaths
  // describes, the New submenu and the captions. Returns false when the
  // program must end (its message has been shown): unreadable definitions
  // or a malformed document argument.
  bool Load(const std::string& commandLine, const ProgramPathRecord& programPaths);

  // Replaces the text with a file's bytes. path "" means CurrentFile. With
  // skipFirstLine the bytes up to the first CR LF are dropped. errorKind 1 or
  // 2 shows text 321 or 322 when the file cannot be read, 0 shows nothing.
  // Returns true when the file was loaded.
  bool LoadDocument(const std::string& path, bool skipFirstLine, int errorKind);

  // Writes the text to path ("" means CurrentFile) without harming the old
  // file on failure. Shows text 333 and returns false when it fails.
  bool SaveDocument(const std::string& path);

  // Asks whether to save a changed text. Returns true when the caller may go
  // on: nothing was changed, the user chose No, or chose Yes and it was saved.
  bool QuerySaveChanges();

  // Lists the templates beside the program in the New submenu, sorted by
  // caption, between "Empty document" and "Refresh".
  void BuildTemplateMenu();

  // The File menu's commands.
  void LoadCommand();
  void ReloadCommand();
  void SaveCommand();
  void SaveAsCommand();

  // "Register html files": registers the "Open with" verb for html files
  // (wanted true) or takes it away, then shows the real state by the check
  // mark and reports a change that did not come about.
  void RegisterHtmlFilesCommand(bool wanted);

  // A drop of exactly one file opens it (after the save question).
  void OpenDroppedFiles(const QStringList& paths);

  // Inserts the start tag for an Insert menu keyword at the caret (behind
  // the tag the caret stands in) and puts the caret before its ">". Does
  // nothing while text is selected.
  void InsertTag(const std::string& keyword);

  // Inserts the end tag of the innermost open element at the caret.
  void CompleteLastTag();

  // Rebuilds the tag inspector. Caret mode (both false) shows the tag under
  // the caret and the open elements before it, and returns 0. The whole-
  // document modes check every element, with fixTags insert the missing end
  // tags, write the text back as one edit and return the number inserted.
  int RefreshTagInspector(bool wholeDocument, bool fixTags);

  // Apply (true) rebuilds the tag under the caret from the attribute rows;
  // Remove (false) deletes it. The caret goes behind the result and the
  // inspector is refreshed. Nothing happens without attribute rows. A tag
  // that only moved since the last refresh is rewritten where it stands; one
  // that changed is not, and a message says why.
  void ApplyTag(bool apply);

  // Debug menu: F8 checks the whole document, F9 also inserts the missing
  // end tags and reports how many it inserted.
  void CheckCommand();
  void CheckAndFixCommand();
  // Says in one line that the last check stopped at the path's cap; true
  // when it did.
  bool TellIfCheckStopped();

  // Debug menu: Remove remarks, Lowercase tags and Lowercase tag parameters.
  // Each changes the page as one edit (one undo step), keeps the caret
  // where it was and reports how many it changed.
  void RemoveRemarksCommand();
  void LowercaseTagsCommand();
  void LowercaseTagParametersCommand();

  // Debug menu: re-indents the whole source in one of the four styles, as
  // one edit (one undo step); the caret goes to the start.
  void ArrangeCommand(ArrangeStyle style);

  // Edit as text: opens the text view on the source and counts as a change
  // of the document. The main window stays disabled until the view closes
  // and its changed pieces are written back as one edit.
  void EditAsTextCommand();

  // Debug menu: Problems shows (on) or closes (off) the list of the page
  // check's findings below the source. While it is shown, each refresh
  // checks the page again from the last kept state before the edits.
  void ProblemsCommand(bool shown);
  // Checks the page and shows the findings, when the list is shown.
  void RefreshProblems();
  // Puts the caret on line (from 1) at column (bytes from 1), or at the
  // nearest place the text has.
  void GoToPlace(long line, long column);
  // Info menu: the About box. The main window stays disabled while it is
  // open.
  void AboutCommand();

  const DefinitionTables& Definitions() const { return definitions_; }
  const std::string& CurrentFile() const { return currentFile_; }
  bool Modified() const { return modified_; }
  int RefreshCount() const { return refreshCount_; }

  // The tag the last refresh found (kept when a refresh finds none).
  std::string CurTagName;
  long CurTagStart = 0;
  long CurTagLength = 0;
  std::string CurTagText;  // the tag's bytes when it was scanned

  // Full paths of the templates, in the order of their New submenu items.
  std::vector<std::string> TemplateFiles;

  SourceEditorWidget* tMain;
  InspectorPanel* panel;
  FindBar* findBar;
  CompletionPopup* completion;
  widgets::SourceDecorations* decorations;
  // Undo, Redo, Cut, Copy and Paste at the top of the Edit menu.
  widgets::EditActions* editActions = nullptr;
  AboutWindow* frmInfo = nullptr;
  ProblemsDock* problems = nullptr;  // made when first shown
  TextViewWindow* frmTextIt = nullptr;
  QTimer* eTimer;
  MainMenus menus;

 signals:
  void TagInspectorRefreshed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  platform::MessageAnswer Ask(platform::MessageIcon icon, platform::MessageButtons buttons,
                              int titleId, const std::string& text);
  // Shows the page in the encoding the Encoding menu and the page give.
  void ApplyEncoding();
  void SetTitleForFile();
  void OnTextChanged();
  void UpdateReloadItem();
  void RestartTimer();
  void ApplyClientSize();
  void ConnectMenus();
  int CheckWholeDocument(bool fixTags);
  // Marks the tag at the caret and its partner as Check pairs them.
  void MarkMatchingTag(const TagMatch& match);
  // The text for scans that use checkpoints_, told of every change first.
  std::string_view CheckpointedText();
  void WarmCheckpoints();
  static constexpr int kWarmAfterLoad = 300;  // ms
  void RunCleanup(CleanupResult (*command)(std::string_view, const std::vector<std::string>&),
                  const char* what);
  void SelectElement(int row);
  void TextViewClosed();
  std::string AskSavePath();
  std::string AskOpenPath();
  std::string DialogFolder() const;
  void LoadUntitled(const std::string& path, bool skipFirstLine, int errorKind);

  platform::Prompts& prompts_;
  DefinitionTables definitions_;
  ElementScan elements_;
  // The refresh's scans, kept between pauses in typing; the text area tells
  // where the text changed since.
  CaretCheckpoints checkpoints_;
  // The page check's kept states, told of every change like checkpoints_.
  LintCheckpoints lint_;
  std::unique_ptr<LintRules> lintRules_;
  std::unique_ptr<DiskLinkTargets> linkTargets_;
  QTimer* warmTimer_;  // scans on to the page's end while the window is idle
  std::string currentFile_;
  std::string skeletonPath_;
  std::string templateFolder_;
  std::string applicationsFolder_;  // where the desktop looks for "Open with" entries
  std::string registeredProgram_;   // the program the "Open with" verb starts
  long scannedTextLength_ = 0;  // the text's length when CurTagText was read
  bool modified_ = false;
  html::Encoding detectedEncoding_ = html::Encoding::Western;  // of the page last loaded
  int refreshCount_ = 0;
  double dpi_;
};

}  // namespace tavel
