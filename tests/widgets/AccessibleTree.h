#pragma once
// What a screen reader finds in a window, for the window tests of both
// programs: the accessible tree walked from a window down, the controls in it
// that take the keyboard focus but have no name to be read by, and the path
// the Tab key takes through a window.

#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

namespace tests {

// Qt answers for accessible interfaces only while accessibility is on; on
// the offscreen platform no reader turns it on.
inline void TurnOnAccessibility() { QAccessible::setActive(true); }

// What a control is called in a failure message: its object name, else its
// class, and the same of its parents up to the window.
inline QString ControlPath(const QObject* object) {
  QStringList parts;
  for (; object; object = object->parent()) {
    parts.prepend(object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                                 : object->objectName());
    if (object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow()) break;
  }
  return parts.join(QLatin1Char('/'));
}

// A name a reader can speak: one with a letter or a digit in it ("×" is none).
inline bool Speakable(const QString& name) {
  for (const QChar c : name) {
    if (c.isLetterOrNumber()) return true;
  }
  return false;
}

// The accessible name of a widget, as a reader reads it.
inline QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

inline void CollectUnnamed(QAccessibleInterface* accessible, QStringList* unnamed, int depth) {
  if (!accessible || depth > 64) return;
  QObject* object = accessible->object();
  if (object && object->isWidgetType() && accessible->state().focusable &&
      !Speakable(accessible->text(QAccessible::Name))) {
    *unnamed << ControlPath(object);
  }
  // Rows and cells are named by their text; the controls are what is checked.
  if (accessible->role() == QAccessible::List || accessible->role() == QAccessible::Table) return;
  // Below a browser view lies the page's own tree, which the browser engine
  // names from the page; the view itself is the control checked here.
  if (object && object->inherits("QWebEngineView")) return;
  for (int i = 0; i < accessible->childCount(); ++i) CollectUnnamed(accessible->child(i), unnamed, depth + 1);
}

// Every control in root's accessible tree (root too, shown or hidden) that
// takes the focus and has no speakable name.
inline QStringList UnnamedFocusableControls(QWidget* root) {
  QStringList unnamed;
  CollectUnnamed(QAccessible::queryAccessibleInterface(root), &unnamed, 0);
  return unnamed;
}

// Fails the test with the paths of root's controls that have no name.
#define VERIFY_ALL_NAMED(root)                                                        \
  do {                                                                                \
    const QStringList unnamed = tests::UnnamedFocusableControls(root);                \
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));      \
  } while (false)

// How many controls of root's accessible tree take the focus.
inline int FocusableControls(QAccessibleInterface* accessible, int depth = 0) {
  if (!accessible || depth > 64) return 0;
  QObject* object = accessible->object();
  int count = object && object->isWidgetType() && accessible->state().focusable ? 1 : 0;
  if (accessible->role() == QAccessible::List || accessible->role() == QAccessible::Table) return count;
  for (int i = 0; i < accessible->childCount(); ++i) count += FocusableControls(accessible->child(i), depth + 1);
  return count;
}

// The controls that have the focus after each of steps presses of Tab,
// starting from start (which gets the focus first).
inline QList<QWidget*> TabPath(QWidget* start, int steps) {
  QList<QWidget*> path;
  start->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < steps; ++i) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) break;
    QTest::keyClick(focus, Qt::Key_Tab);
    path << QApplication::focusWidget();
  }
  return path;
}

inline QStringList Paths(const QList<QWidget*>& widgets) {
  QStringList paths;
  for (const QWidget* widget : widgets) paths << ControlPath(widget);
  return paths;
}

// The shown, enabled controls under root that Tab stops at, as a reader of
// the window sees them: row by row from the top, each row from the left.
inline QList<QWidget*> InReadingOrder(QWidget* root) {
  QList<QWidget*> controls;
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy()) {
      controls << widget;
    }
  }
  const auto place = [root](const QWidget* w) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); };
  // Two controls stand in one row when their middles lie within half the
  // lower one's height.
  std::stable_sort(controls.begin(), controls.end(), [&](const QWidget* a, const QWidget* b) {
    const QRect ra = place(a);
    const QRect rb = place(b);
    if (std::abs(ra.center().y() - rb.center().y()) * 2 < std::min(ra.height(), rb.height())) return ra.x() < rb.x();
    return ra.center().y() < rb.center().y();
  });
  return controls;
}

}  // namespace tests
