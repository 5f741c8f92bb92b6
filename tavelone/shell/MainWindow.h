#pragma once
// MAIN, TavelOne's main window: the source text HTX, the inspector panel
// beside it and the menu bar. It is started with the path of one document;
// without one it stays inert (no definitions, no editing) until Document,
// Open... names a page; Quit always works. It holds the
// document path and the four definition tables for the whole run, reads
// controls, calls the logic units and writes their results back.

#include <QMainWindow>
#include <QPointer>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/Encoding.h"
#include "tavelone/grid/GridEdits.h"
#include "tavelone/shell/DefinitionsFile.h"
#include "tavelone/shell/DocumentFiles.h"
#include "tavelone/shell/MainMenus.h"

class QTimer;

namespace platform {
class Prompts;
}
namespace widgets {
class EditActions;
class SourceDecorations;
}

namespace tavelone {

class AboutBox;
class InspectorPanel;
class PreviewWindow;
class TemplateChooser;
class TextBoxControl;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // prompts answers every modal question; it must outlive the window.
  explicit MainWindow(platform::Prompts& prompts, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Start-up before the window is shown. commandLine is the document path
  // as the program received it (its whole command line); definitionsPath
  // names the definitions file beside the program. An empty command line
  // leaves the window inert and returns true. Otherwise the document and the
  // definitions are read; when either fails, one message is shown, and false
  // is returned: the program must end. The message gives, for each file that
  // failed, "Error loading file: " and its name, and on the next line the
  // system's reason. No preview file is written before the document loaded.
  bool Load(const std::string& commandLine, const std::string& definitionsPath);

  // The refresh: the grid shows the tag at the caret with its attributes,
  // the open-tag list the tracked tags opened before the caret, and the
  // editor area is cleared. Runs when CHKTIM fires, 500 ms after the last
  // caret move, selection change or text change.
  void refrr();

  // Apply (true) rewrites the tag of the last refresh from the grid, Remove
  // (false) deletes it; the caret goes behind the result, or into a tag that
  // follows at once. Nothing happens while the grid shows no tag. When the
  // text at the tag's place changed since the refresh, the grid is refreshed
  // first: while the caret still stands in the same tag (at the same place,
  // or with the same text), the values edited in the grid are applied over
  // the tag as it is now; otherwise nothing is touched and a message says
  // why.
  void ReplaceData(bool apply);

  // Edit, Complete: refreshes, then inserts the end tag of the last open tag
  // at the caret and puts the caret behind it. Nothing happens when no tag
  // is open or the last entry is an end tag.
  void Complete();

  // Selects the whole tag of an open-tag list entry in the text.
  void SelectOpenTag(int row);

  // Replaces the text of HTX with the bytes of the file at path ("" means
  // documentPath) and shows that file in the preview. A file that cannot be
  // read leaves HTX empty, and reason, when given, says why. Returns true
  // when the file was read.
  bool ldfile(const std::string& path, std::string* reason = nullptr);

  // Shows the page in the encoding the Encoding menu and the page give.
  void ApplyEncoding();

  // Writes the text of HTX to documentPath, byte for byte; a page made from
  // a template asks for a name first, and Cancel there saves nothing. A write that fails
  // shows "Error saving file" with the system's reason on a second line, and
  // leaves the file as it was. Returns true when the file was written.
  bool svfile();

  // Document, Restore: after "Are you sure?", reloads documentPath (or the
  // template a page not yet saved was made from).
  void Restore();

  // Document, Quit: "Do you want to save your document?". Yes saves and ends
  // the program unless the save failed, No ends it, Cancel does nothing.
  void Quit();

  // Document, Create new: after "Are you sure?", disables this window and
  // opens the template chooser on the kind's folder; Ok there loads the
  // template with ldfile as a page without a name, so that Save asks for
  // one and never writes over the page of the command line.
  void CreateNew(TemplateKind kind);

  // Document, Open... of a window started without a page: asks for a page
  // and loads it as if the command line had named it.
  void OpenPage();

  // True while the page shown came from a template and has no name yet.
  bool Untitled() const { return untitled_; }

  // View, Preview: writes the text to the fixed preview file and shows that
  // file in the preview window. Fails silently.
  void Preview();

  // Shows the preview window (creating it when needed) without taking the
  // activation. With a path it shows that file; with "" it writes the text
  // of HTX to the preview file beside the document and shows that, unless
  // the preview shows that very text already. A write that fails leaves the
  // preview as it was, without a message; the document itself is never
  // taken for the preview file.
  void genprev(const std::string& path);
  // genprev("") for a text the caller has read from HTX already.
  void PreviewText(std::string_view text);

  // The folder that holds the template folders "new" and "frameset"; by
  // default the program's own folder.
  void SetProgramFolder(const std::string& folder) { programFolder_ = folder; }
  // The file that View, Preview writes; by default TAVELONETST.HTM in the
  // user's cache folder.
  void SetFixedPreviewPath(const std::string& path) { fixedPreviewPath_ = path; }

  // The preview window and the open template chooser, or null.
  PreviewWindow* PreviewForm() const { return preview_; }
  TemplateChooser* Chooser() const { return chooser_; }

  // The default string value of a key of the registry store, or "" when
  // there is none. Here the store is the desktop's "Open with" entries: the
  // verb's command key holds the command of the program that the verb
  // starts (see ShellRegistration.h).
  std::string ReadRegString(const std::string& subkey) const;

  // Options, Explorer Context Menu: registers the "Open with" verb for this
  // program (wanted) or takes it off, sets the check mark to the state that
  // results and reports a change that did not come true.
  void ExplorerContextMenu(bool wanted);

  // Where the "Open with" entries go and the program they start; by default
  // the user's applications folder and the running program. Tests pass a
  // folder of their own before Load.
  void UseDesktopEntries(const std::string& applicationsFolder, const std::string& programPath);

  // Info, About: disables this window and opens the about box; closing the
  // box enables it again. While the box is open this window cannot be closed.
  void About();

  // The open about box, or null.
  AboutBox* AboutForm() const;

  const std::string& documentPath() const { return documentPath_; }
  const DefinitionTables& Tables() const { return tables_; }

  // The number of refreshes run so far.
  int RefreshCount() const { return refreshCount_; }

  TextBoxControl* HTX;
  widgets::SourceDecorations* decorations;
  // Undo, Redo, Cut, Copy and Paste at the top of the Edit menu.
  widgets::EditActions* editActions = nullptr;
  InspectorPanel* panel;
  QTimer* CHKTIM;
  MainMenus menus;

 signals:
  void Refreshed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Marks the tag at the caret and its partner as the open-tag list pairs them.
  void MarkMatchingTag(const std::string& text, long caret);
  void ApplyWindowSize();
  void ShowExplorerVerbState();
  void ClaimMenuKeys(QWidget* root);
  void ConnectDocumentCommands();
  // The save question of Quit and of closing: true when the program may end.
  bool MayEnd();
  void ShowPreviewWindow();

  platform::Prompts& prompts_;
  DefinitionTables tables_;
  std::string documentPath_;
  std::string programFolder_;
  std::string fixedPreviewPath_;
  PreviewWindow* preview_ = nullptr;  // a window of its own, deleted with this one
  TemplateChooser* chooser_ = nullptr;
  bool endDecided_ = false;  // Quit has asked already: closing asks no more
  bool documentLoaded_ = false;  // start-up went through: previews may be written
  bool untitled_ = false;        // a template loaded and not saved yet
  std::string templatePath_;     // the template it came from
  std::string definitionsPath_;  // for a page opened later
  // The text the preview shows through the preview file; none while it
  // shows another file, or none yet.
  std::optional<std::string> previewedText_;
  GridSnapshot shownGrid_;              // the grid as the last refresh filled it
  std::vector<std::string> openTags_;  // the open-tag list's entries
  std::string applicationsFolder_;  // where the desktop looks for "Open with" entries
  std::string verbProgram_;         // the program the "Open with" verb starts
  QPointer<AboutBox> about_;        // a window of its own, deleted with this one
  int refreshCount_ = 0;
  html::Encoding detectedEncoding_ = html::Encoding::Western;  // of the page last loaded
  double dpi_;
};

}  // namespace tavelone
