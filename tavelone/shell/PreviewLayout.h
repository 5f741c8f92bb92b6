#pragma once
// Where the controls of TavelOne's two browser windows stand: the preview
// window (its browser PREV follows the window's size) and the template
// chooser PREOPEN (fixed places). Places are designed in twips, like the
// main window's (see MainLayout.h).

#include "tavelone/shell/MainLayout.h"

namespace tavelone {

enum class BrowserWindowControl {
  PREV,                             // the preview window's browser
  SELFIL, PREVEW, OKK, CCC,         // the template chooser's file list, browser and buttons
};

// The designed size of the preview window and of the template chooser, in twips.
constexpr Rect kPreviewWindowDesign{0, 0, 4680, 3195};
constexpr Rect kTemplateChooserDesign{0, 0, 7455, 5445};

// The designed place of a control in its window, in twips.
Rect DesignRect(BrowserWindowControl control);

// A designed place in pixels at dpi.
Rect DesignRectPixels(BrowserWindowControl control, double dpi);

struct Size {
  int width = 0;
  int height = 0;
};

// The size of PREV in a preview window of outer size width x height, in the
// unit of prev's designed place: a margin of twice its left on the width and
// five times its top on the height. A size that would be negative is 0.
Size PreviewBrowserSize(int width, int height, const Rect& prev);

}  // namespace tavelone
