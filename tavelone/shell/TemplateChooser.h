#pragma once
// PREOPEN, the template chooser of Document, Create new, titled "New page
// from template": the page templates of one folder in the file list
// SELFIL, a live preview of the selected one in PREVEW, and "Ok" and "Cancel". It is not modal: the main
// window disables itself while the chooser is open and enables itself again
// when the chooser reports finished(). The chooser loads nothing itself; Ok
// hands the chosen file's path to whoever listens.

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace tavelone {

class BrowserControl;

class TemplateChooser : public QDialog {
  Q_OBJECT

 public:
  // Lists the templates (*.htm, hidden files too) of folder; a folder that
  // does not exist or cannot be read gives an empty list. dpi turns the
  // designed twips into pixels.
  TemplateChooser(const std::string& folder, double dpi, QWidget* parent = nullptr);

  QListWidget* SELFIL;
  BrowserControl* PREVEW;
  QPushButton* OKK;
  QPushButton* CCC;

 signals:
  // Ok with a template selected: the template's path, just before the
  // chooser closes.
  void TemplateChosen(const std::string& path);

 private:
  // The selected template, or "" when none is selected.
  std::string SelectedPath() const;
  void PreviewSelected();
  void Choose();

  std::string folder_;
  std::vector<std::string> names_;
};

}  // namespace tavelone
