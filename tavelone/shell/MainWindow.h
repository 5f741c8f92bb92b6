#pragma once
// MAIN, TavelOne's main window: the source text HTX, the inspector panel
// beside it and the menu bar. It is started with the path of one document;
// without one it stays inert (no definitions, no editing). It holds the
// document path and the four definition tables for the whole run, reads
// controls, calls the logic units and writes their results back.

#include <QMainWindow>
#include <string>

#include "tavelone/shell/DefinitionsFile.h"
#include "tavelone/shell/MainMenus.h"

class QTimer;

namespace platform {
class Prompts;
}

namespace tavelone {

class InspectorPanel;
class TextBoxControl;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // prompts answers every modal question; it must outlive the window.
  explicit MainWindow(platform::Prompts& prompts, QWidget* parent = nullptr);

  // Start-up before the window is shown. commandLine is the document path
  // as the program received it (its whole command line); definitionsPath
  // names the definitions file beside the program. An empty command line
  // leaves the window inert and returns true. Otherwise the document and the
  // definitions are read; when either fails, "Error loading file" is shown
  // once and false is returned: the program must end.
  bool Load(const std::string& commandLine, const std::string& definitionsPath);

  // The refresh: the grid shows the tag at the caret with its attributes,
  // the open-tag list the tracked tags opened before the caret, and the
  // editor area is cleared. Runs when CHKTIM fires, 500 ms after the last
  // caret move, selection change or text change.
  void refrr();

  // Replaces the text of HTX with the bytes of the file at path ("" means
  // documentPath) and shows that file in the preview. A file that cannot be
  // read leaves HTX empty. Returns true when the file was read.
  bool ldfile(const std::string& path);

  // Shows the preview of path, or of the current text when path is "".
  // The preview window is not part of the program yet; until it is, this
  // shows nothing.
  void genprev(const std::string& path);

  // The default string value of a key of the registry store, or "" when
  // there is none. The store is not wired yet; until it is, every key reads
  // as absent, so the Explorer verb counts as unregistered.
  std::string ReadRegString(const std::string& subkey) const;

  const std::string& documentPath() const { return documentPath_; }
  const DefinitionTables& Tables() const { return tables_; }

  // The number of refreshes run so far.
  int RefreshCount() const { return refreshCount_; }

  TextBoxControl* HTX;
  InspectorPanel* panel;
  QTimer* CHKTIM;
  MainMenus menus;

 signals:
  void Refreshed();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ApplyWindowSize();
  void ShowExplorerVerbState();

  platform::Prompts& prompts_;
  DefinitionTables tables_;
  std::string documentPath_;
  int refreshCount_ = 0;
  double dpi_;
};

}  // namespace tavelone
