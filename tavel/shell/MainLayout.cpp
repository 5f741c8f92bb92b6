#include "tavel/shell/MainLayout.h"

#include <algorithm>

namespace tavel {

Rect DesignRect(MainControl control) {
  switch (control) {
    case MainControl::tMain: return {3480, 120, 7095, 6495};
    case MainControl::eLabel: return {120, 120, 3015, 255};
    case MainControl::eButton0: return {3120, 120, 255, 255};
    case MainControl::lArgList: return {120, 360, 3255, 1815};
    case MainControl::eDropInfo: return {120, 2280, 3255, 1815};
    case MainControl::eDropOther: return {120, 2280, 3255, 2175};
    case MainControl::eDropColor: return {120, 2880, 3255, 1575};
    case MainControl::eColor0: return {0, 0, 3255, 255};
    case MainControl::eColor1: return {0, 240, 3255, 255};
    case MainControl::eColor2: return {0, 480, 3255, 255};
    case MainControl::ECOLVAL: return {0, 720, 720, 285};
    case MainControl::eColors: return {720, 735, 2520, 840};
    case MainControl::PRECOL: return {0, 960, 720, 255};
    case MainControl::eButton1: return {0, 1200, 720, 375};
    case MainControl::eDropTxt: return {120, 4200, 3255, 285};
    case MainControl::eDropMixed: return {120, 4200, 3255, 315};
    case MainControl::eDropOnly: return {120, 4200, 3255, 315};
    case MainControl::eDropDisabled: return {120, 4200, 3255, 315};
    case MainControl::eDropCheck: return {120, 4200, 3255, 255};
    case MainControl::eButton2: return {120, 4560, 1575, 375};
    case MainControl::eButton3: return {1800, 4560, 1575, 375};
    case MainControl::OPX: return {120, 5040, 3255, 1620};
  }
  return {};
}

Rect DesignRectPixels(MainControl control, double dpi) {
  const Rect r = DesignRect(control);
  return {platform::TwipsToPixels(r.left, dpi), platform::TwipsToPixels(r.top, dpi), platform::TwipsToPixels(r.width, dpi),
          platform::TwipsToPixels(r.height, dpi)};
}

ResizedControls ResizeMainLayout(int width, int height, const Rect& tMain, const Rect& eLabel,
                                 const Rect& opx) {
  ResizedControls sizes;
  sizes.tMainWidth = std::max(0, width - tMain.left - opx.left);
  sizes.tMainHeight = std::max(0, height - 2 * eLabel.top);
  sizes.opxHeight = std::max(0, height - eLabel.top - opx.top);
  return sizes;
}

}  // namespace tavel
