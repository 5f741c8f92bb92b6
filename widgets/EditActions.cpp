#include "widgets/EditActions.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <initializer_list>

#include "widgets/ByteTextArea.h"

namespace widgets {

EditActions::EditActions(QMenu* menu, ByteTextArea* editor, const QList<QKeySequence>& taken, bool accessKeys)
    : QObject(menu), editor_(editor) {
  QAction* first = menu->actions().value(0);
  const auto add = [&](const char* plain, const char* withKey, std::initializer_list<QKeySequence> keys) {
    auto* action = new QAction(QString::fromLatin1(accessKeys ? withKey : plain), menu);
    for (const QKeySequence& key : keys) {
      if (taken.contains(key)) continue;
      action->setShortcut(key);
      editor->ReleaseKey(key);
      break;
    }
    menu->insertAction(first, action);
    return action;
  };
  undo = add("Undo", "&Undo", {QKeySequence(Qt::CTRL | Qt::Key_Z)});
  redo = add("Redo", "Re&do", {QKeySequence(Qt::CTRL | Qt::Key_Y)});
  menu->insertSeparator(first);
  cut = add("Cut", "Cu&t", {QKeySequence(Qt::CTRL | Qt::Key_X)});
  copy = add("Copy", "C&opy", {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
  paste = add("Paste", "&Paste", {QKeySequence(Qt::CTRL | Qt::Key_V)});
  if (first) menu->insertSeparator(first);

  // undo() and redo() report their edits themselves; cut and paste made
  // from outside the text area's own events are reported here.
  connect(undo, &QAction::triggered, editor, [editor] { editor->undo(); });
  connect(redo, &QAction::triggered, editor, [editor] { editor->redo(); });
  connect(cut, &QAction::triggered, editor, [editor] {
    editor->cut();
    editor->ReportEdits();
  });
  connect(copy, &QAction::triggered, editor, [editor] { editor->copy(); });
  connect(paste, &QAction::triggered, editor, [editor] {
    if (editor->isReadOnly()) return;
    editor->paste();
    editor->ReportEdits();
  });
  qApp->installEventFilter(this);
}

bool EditActions::eventFilter(QObject* watched, QEvent* event) {
  // A line of text answers the undo keys for its own few letters; left
  // unanswered, the override lets the window's Undo and Redo have them.
  if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() == editor_->window()) {
      const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
      for (const QAction* action : {undo, redo}) {
        if (!action->shortcut().isEmpty() && action->shortcut() == pressed) return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace widgets
