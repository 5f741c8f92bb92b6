#include "tavelone/shell/MainLayout.h"

#include <algorithm>
#include <cmath>

namespace tavelone {

Rect DesignRect(MainControl control) {
  switch (control) {
    case MainControl::MSX: return {120, 120, 3255, 2175};
    case MainControl::QINFO: return {120, 2400, 3255, 1215};
    case MainControl::ECOLOR: return {120, 2640, 3255, 1215};
    case MainControl::EVALUE:
    case MainControl::EFILE:
    case MainControl::EANY: return {120, 3600, 3255, 285};
    case MainControl::EDROP:
    case MainControl::EDROPANY:
    case MainControl::EDROPVALUE:
    case MainControl::ENONE: return {120, 3600, 3255, 315};
    case MainControl::APPXX: return {120, 3960, 3255, 375};
    case MainControl::REMXX: return {120, 4320, 3255, 375};
    case MainControl::OPX: return {120, 4800, 3255, 1860};
    case MainControl::HTX: return {3480, 120, 7095, 6495};
    case MainControl::ECOLVAL: return {2160, 720, 1095, 285};
    case MainControl::PRECOL: return {2160, 960, 1095, 255};
  }
  return {};
}

Rect DesignRectPixels(MainControl control, double dpi) {
  const Rect r = DesignRect(control);
  return {platform::TwipsToPixels(r.left, dpi), platform::TwipsToPixels(r.top, dpi), platform::TwipsToPixels(r.width, dpi),
          platform::TwipsToPixels(r.height, dpi)};
}

int GridColumnWidthTwips(int gridWidth) {
  return static_cast<int>(std::lround(gridWidth / 2.0 - 180));
}

ResizedMain ResizeMain(int width, int height, const Rect& opx, const Rect& msx) {
  ResizedMain places;
  places.htxLeft = 2 * opx.left + opx.width;
  places.htxWidth = std::max(0, width - 4 * opx.left - opx.width);
  places.htxHeight = std::max(0, height - 7 * msx.top);
  places.opxHeight = std::max(0, height - opx.top - 7 * msx.top);
  return places;
}

}  // namespace tavelone
