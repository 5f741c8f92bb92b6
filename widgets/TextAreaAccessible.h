#pragma once
// What a screen reader sees of a ByteTextArea: an editable, multi-line text
// whose content, caret and selection are read when the reader asks, in the
// UTF-16 offsets Qt counts in. The editor's own accessibility support
// pushes every change to Qt as it happens, and counts the characters from
// the start of the page to the caret for it, on every key press, whether a
// reader runs or not: on a page of megabytes that is most of a key press.
// This interface costs nothing per key while no reader runs. While one
// does, each edit and caret move sends one caret event, whose offset comes
// from the editor's index of UTF-16 offsets per line (built the first time
// a reader asks), so it costs only the length of the caret's line; the
// reader reads the changed text on request.

class QAccessibleInterface;
class QObject;
class QString;

namespace widgets {

class ByteTextArea;

// Makes every ByteTextArea, and every class derived from it, answer with
// this interface instead of the editor's own. Installing it again does
// nothing.
void InstallTextAreaAccessible();

// Tells a running screen reader where the caret is now. Nothing happens,
// and nothing is counted, while no reader runs.
void ReportCaretToReader(ByteTextArea* area);

}  // namespace widgets
