#pragma once
// Windows are designed in twips (1/1440 inch); on screen they become pixels
// at the screen's logical DPI, 15 twips to the pixel at 96 DPI.

#include <cmath>

namespace platform {

// Twips to pixels at dpi dots per inch, rounded to the nearest pixel.
inline int TwipsToPixels(int twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }

}  // namespace platform
