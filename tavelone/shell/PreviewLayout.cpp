#include "tavelone/shell/PreviewLayout.h"

#include <algorithm>

namespace tavelone {

Rect DesignRect(BrowserWindowControl control) {
  switch (control) {
    case BrowserWindowControl::PREV: return {120, 120, 4455, 3015};
    case BrowserWindowControl::SELFIL: return {120, 120, 2295, 5160};
    case BrowserWindowControl::PREVEW: return {2520, 120, 4815, 4575};
    case BrowserWindowControl::OKK: return {2520, 4800, 2415, 495};
    case BrowserWindowControl::CCC: return {4920, 4800, 2415, 495};
  }
  return {};
}

Rect DesignRectPixels(BrowserWindowControl control, double dpi) {
  const Rect r = DesignRect(control);
  return {platform::TwipsToPixels(r.left, dpi), platform::TwipsToPixels(r.top, dpi), platform::TwipsToPixels(r.width, dpi),
          platform::TwipsToPixels(r.height, dpi)};
}

Size PreviewBrowserSize(int width, int height, const Rect& prev) {
  return {std::max(0, width - 2 * prev.left), std::max(0, height - 5 * prev.top)};
}

}  // namespace tavelone
