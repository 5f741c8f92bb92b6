#pragma once
// Where the controls of TavelOne's main window stand. Places are designed in
// twips (1/1440 inch) and become pixels at the screen's logical DPI (15 twips
// are one pixel at 96 DPI). When the window is resized, the source text HTX
// fills it to the right and bottom and the open-tag list OPX stretches down;
// every other control keeps its designed place and size.

#include "platform/Twips.h"

namespace tavelone {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

enum class MainControl {
  MSX, QINFO, ECOLOR, EVALUE, EFILE, EANY, EDROP, EDROPANY, EDROPVALUE, ENONE, APPXX, REMXX, OPX, HTX,
  ECOLVAL, PRECOL,  // inside ECOLOR
};

// The designed place of a control, in twips (inside ECOLOR for the controls
// it holds).
Rect DesignRect(MainControl control);

// A designed place in pixels at dpi.
Rect DesignRectPixels(MainControl control, double dpi);

// The width of each of the grid's two columns for a grid gridWidth twips
// wide: half the width less 180 twips, rounded.
int GridColumnWidthTwips(int gridWidth);

struct ResizedMain {
  int htxLeft = 0;
  int htxWidth = 0;
  int htxHeight = 0;
  int opxHeight = 0;
};

// The places that follow a window of outer size width x height, in the same
// unit as the designed places given (twips, or pixels at one DPI). A size
// that would be negative is 0.
ResizedMain ResizeMain(int width, int height, const Rect& opx, const Rect& msx);

}  // namespace tavelone
