#include "widgets/InputFilter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>

namespace widgets {

bool FilterCommittedText(QObject* target, const QInputMethodEvent& event,
                         const std::function<bool(char32_t)>& accepted) {
  const QString committed = event.commitString();
  QString kept;
  for (const char32_t c : committed.toUcs4()) {
    if (c >= U' ' && c != U'\x7f' && accepted(c)) kept += QString::fromUcs4(&c, 1);
  }
  if (kept == committed) return false;
  QInputMethodEvent filtered(event.preeditString(), event.attributes());
  filtered.setCommitString(kept, event.replacementStart(), event.replacementLength());
  // The copy comes back through the caller's filter, and passes.
  QCoreApplication::sendEvent(target, &filtered);
  return true;
}

}  // namespace widgets
