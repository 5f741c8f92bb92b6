#include "tavelone/shell/BrowserControl.h"

#include <QFileInfo>
#include <QWebEngineSettings>
#include <QUrl>
#include <unistd.h>

#include "widgets/QtText.h"

namespace tavelone {

void AllowBrowserAsRoot() {
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
}

QUrl FileAddress(const std::string& path) {
  return QUrl::fromLocalFile(QFileInfo(widgets::PathUi(path)).absoluteFilePath());
}

namespace {

// The engine may start as the view is built, so the sandbox setting comes
// before the view's own constructor runs.
QWidget* WithBrowserAllowed(QWidget* parent) {
  AllowBrowserAsRoot();
  return parent;
}

}  // namespace

BrowserControl::BrowserControl(QWidget* parent) : QWebEngineView(WithBrowserAllowed(parent)) {
  // The first page makes the view's drawing surface. Made while the window
  // is still hidden, it spares the window from being rebuilt (and moved)
  // when the first real page comes.
  setUrl(QUrl(QStringLiteral("about:blank")));
}

void BrowserControl::SetEncoding(html::Encoding encoding) {
  settings()->setDefaultTextEncoding(encoding == html::Encoding::Utf8 ? QStringLiteral("utf-8")
                                                                          : QStringLiteral("windows-1252"));
}

void BrowserControl::Navigate(const std::string& path) {
  load(FileAddress(path));
}

}  // namespace tavelone
