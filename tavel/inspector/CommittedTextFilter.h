#pragma once
// Input methods, dead keys and compose sequences hand a text box its text as
// one committed string rather than as key presses, so a key filter never
// sees it. The panel's filtered boxes run that string through the same
// per-character rule as their key presses.

#include <QInputMethodEvent>
#include <QString>

namespace tavel {

// Drops from the event's committed text every character that passes(c)
// refuses; the rest of the event (the text being composed, the replaced
// range) is kept.
template <typename Rule>
void FilterCommittedText(QInputMethodEvent* event, Rule passes) {
  const QString committed = event->commitString();
  QString kept;
  for (const QChar c : committed) {
    if (passes(c)) kept += c;
  }
  if (kept != committed) event->setCommitString(kept, event->replacementStart(), event->replacementLength());
}

}  // namespace tavel
