#pragma once
// Undo, Redo, Cut, Copy and Paste at the top of a window's Edit menu. They
// act on the window's source whichever of its controls has the focus, and
// the undo keys do so too: Ctrl+Z right after Replace all undoes it while
// the find text still has the focus. Cut, copy and paste keys pressed in a
// line of text (the find text, a value box) stay with that line.
//
// Each item shows its usual key when the window's menus give that key to no
// other command (Ctrl+Z, Ctrl+Y, Ctrl+X, Ctrl+C, or else Ctrl+Insert for
// Copy, Ctrl+V); the text area's own binding of the key is released, so the
// item is what the key does there as well.

#include <QList>
#include <QKeySequence>
#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace widgets {

class ByteTextArea;

class EditActions : public QObject {
  Q_OBJECT

 public:
  // Inserts the items and a separator before the first item of menu.
  // taken: the keys the window's other menu items use. accessKeys: whether
  // the captions carry "&" access keys, as the rest of the menu does.
  EditActions(QMenu* menu, ByteTextArea* editor, const QList<QKeySequence>& taken, bool accessKeys);

  QAction* undo = nullptr;
  QAction* redo = nullptr;
  QAction* cut = nullptr;
  QAction* copy = nullptr;
  QAction* paste = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ByteTextArea* editor_;
};

}  // namespace widgets
