#pragma once
// The screen's logical DPI, which the twips of the designed windows are
// scaled by; 96 when there is no screen.

#include <QGuiApplication>
#include <QScreen>

namespace platform {

inline double LogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInch() : 96.0;
}

}  // namespace platform
