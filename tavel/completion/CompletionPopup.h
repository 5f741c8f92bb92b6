#pragma once
// The completion list over the source text: it opens as the user types
// ("<" and a letter, "</", a blank in a start tag, "name=" and its quote,
// "/" and "#" in an address) or on Ctrl+Space, narrows as the user types
// on, and Enter or Tab writes the chosen entry as one undoable edit. Esc, a
// blank, ">" or a caret moved elsewhere closes it; keys it does not use go
// to the text area as ordinary typing. The lists come from the completion
// unit; this class only shows them. It also closes an element on the ">"
// of its start tag when the Edit menu's "Close elements" is on, and with
// "Rename tag pairs" on, an edit of a paired tag's name edits its
// partner's name too, in the same undo step.

#include <QFrame>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tavel/completion/Completion.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;

namespace platform {
class UserSettings;
}
namespace widgets {
class ByteTextArea;
}

namespace tavel {

struct DefinitionTables;
struct CaretCheckpoints;

class CompletionPopup : public QFrame {
  Q_OBJECT

 public:
  struct Hooks {
    // The text for scans with the refresh's checkpoints, which it tells of
    // every change since their last use.
    std::function<std::string_view()> checkpointedText;
    std::function<CaretCheckpoints*()> checkpoints;
    // The page's folder with a trailing "/", or "" for an untitled page.
    std::function<std::string()> pageFolder;
  };

  // Watches editor's keys; definitions must outlive it.
  CompletionPopup(widgets::ByteTextArea* editor, const DefinitionTables& definitions, Hooks hooks);
  ~CompletionPopup() override;

  // Adds "Complete at caret" (Ctrl+Space) and the checkable "Close
  // elements" and "Rename tag pairs" to menu, the latter two kept in the
  // user settings.
  void AddMenuItems(QMenu* menu);

  // Shows the list for the caret, when it has entries.
  void OpenAtCaret();
  void Close();
  bool IsOpen() const { return isVisible(); }

  // Writes the selected entry as one edit and closes the list.
  void ChooseCurrent();

  QListWidget* List() const { return list_; }
  QLabel* Help() const { return help_; }
  const CompletionList& Current() const { return current_; }
  QAction* CompleteAction() const { return completeAction_; }
  QAction* CloseElementsAction() const { return closeElementsAction_; }
  QAction* RenamePairsAction() const { return renamePairsAction_; }

  static constexpr int kVisibleRows = 12;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // After the text area took a key that typed text.
  void AfterTyping(const QString& typed);
  // Follows the caret while the list is open: narrows or closes.
  void FollowCaret();
  void Show();
  void ShowHelp();
  void Place();
  void CloseElementAfterGreaterThan();
  // Writes the tag's new name into its partner after an edit of the name.
  void FollowPartner(const TagNamePair& pair, std::size_t lengthBefore);
  CompletionList ListAtCaret();

  widgets::ByteTextArea* editor_;

  // The editor's viewport, kept so that events during the editor's own

  // teardown are told apart without calling into it.

  QObject* viewport_ = nullptr;
  const DefinitionTables& definitions_;
  Hooks hooks_;
  CompletionList current_;
  QListWidget* list_;
  QLabel* help_;
  QAction* completeAction_ = nullptr;
  QAction* closeElementsAction_ = nullptr;
  QAction* renamePairsAction_ = nullptr;
  // The pair the last rename left, followed on while the caret stays in
  // its name: a name on its way to another (erased, or not yet a tracked
  // name) pairs with nothing by itself.
  std::optional<TagNamePair> renaming_;
  std::unique_ptr<platform::UserSettings> settings_;
  bool writing_ = false;
};

}  // namespace tavel
