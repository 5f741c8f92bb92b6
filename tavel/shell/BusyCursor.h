#pragma once
// The busy cursor for the long operations of the main window (loading,
// saving, arranging, checking a whole page, opening and closing the text
// view): all of them run on the window's thread, so without it a large page
// looks like a hung program. A prompt shown in the middle of such an
// operation gets the normal arrow back while it waits for the user.

#include <QCursor>
#include <QGuiApplication>

namespace tavel {

class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Put on the stack around a modal prompt: the arrow while it is shown, and
// whatever cursor was there before afterwards.
class PromptCursor {
 public:
  PromptCursor() : active_(QGuiApplication::overrideCursor() != nullptr) {
    if (active_) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
  }
  ~PromptCursor() {
    if (active_) QGuiApplication::restoreOverrideCursor();
  }
  PromptCursor(const PromptCursor&) = delete;
  PromptCursor& operator=(const PromptCursor&) = delete;

 private:
  bool active_;
};

}  // namespace tavel
