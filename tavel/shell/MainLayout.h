#pragma once
// Where the main window's controls stand. Positions are designed in twips
// (1/1440 inch) inside the client area; at run time they become pixels at
// the screen's logical DPI (15 twips are one pixel at 96 DPI). On a resize the
// source text fills the window to the right and bottom and the element list
// stretches down; everything else keeps its size and place.

#include "platform/Twips.h"

namespace tavel {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

enum class MainControl {
  tMain, eLabel, eButton0, lArgList, eDropInfo, eDropOther, eDropColor,
  eColor0, eColor1, eColor2, ECOLVAL, eColors, PRECOL, eButton1,  // inside eDropColor
  eDropTxt, eDropMixed, eDropOnly, eDropDisabled, eDropCheck, eButton2, eButton3, OPX,
};

constexpr int kDesignClientWidth = 10650;   // twips
constexpr int kDesignClientHeight = 6720;   // twips

// The designed place of a control in twips (inside eDropColor for the
// controls it holds).
Rect DesignRect(MainControl control);

// A designed place in pixels at dpi.
Rect DesignRectPixels(MainControl control, double dpi);

struct ResizedControls {
  int tMainWidth = 0;
  int tMainHeight = 0;
  int opxHeight = 0;
};

// The sizes that follow a client area of width x height, all in the same unit
// as the designed places given (pixels at one DPI). A size that would be
// negative is 0.
ResizedControls ResizeMainLayout(int width, int height, const Rect& tMain,
                                 const Rect& eLabel, const Rect& opx);

}  // namespace tavel
