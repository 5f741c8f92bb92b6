#pragma once
// Boxes that take only some characters filter the keys pressed in them. Text
// committed by an input method, a dead key or a compose sequence does not
// come as a key press, though: it arrives as one input-method event with the
// finished text. FilterCommittedText holds that text to the same rule, one
// character at a time, so a filtered box gets nothing through it that its
// keys would not let in.

#include <functional>

class QInputMethodEvent;
class QObject;

namespace widgets {

// Call it from an event filter for every QEvent::InputMethod sent to target.
// accepted says whether one typed character may enter the box; control
// characters never do. When the commit text holds a character it refuses,
// a copy of the event with only the accepted characters (the pre-edit text
// unchanged) is sent to target instead, and true is returned: the filter
// must then swallow the original. Otherwise it returns false and the event
// goes on as it is.
bool FilterCommittedText(QObject* target, const QInputMethodEvent& event,
                         const std::function<bool(char32_t)>& accepted);

}  // namespace widgets
