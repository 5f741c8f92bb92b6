#pragma once
// PREV and PREVEW, the web browser of the preview window and of the template
// chooser: a Qt WebEngine view that shows a local HTML file. Navigation takes
// a file path as the file system's bytes; a file that cannot be shown gives
// the browser's own error page and no message.

#include <QWebEngineView>

#include <string>

#include "html/Encoding.h"

namespace tavelone {

// The browser's engine refuses to start as root unless its sandbox is
// switched off. When the program runs as root and the user has not set
// QTWEBENGINE_DISABLE_SANDBOX, this sets it to 1; an ordinary user keeps the
// sandbox. It must run before the first browser is created.
void AllowBrowserAsRoot();

// The address of the local file path (relative paths against the current
// folder), every character that is special in an address escaped.
QUrl FileAddress(const std::string& path);

class BrowserControl : public QWebEngineView {
  Q_OBJECT

 public:
  // Starts on an empty page.
  explicit BrowserControl(QWidget* parent = nullptr);

  // The encoding of a page that declares none: the document's, which a
  // browser would otherwise guess as Western. Takes effect at the next
  // Navigate.
  void SetEncoding(html::Encoding encoding);

  // Shows the file at path; a file shown already is read again.
  void Navigate(const std::string& path);
};

}  // namespace tavelone
