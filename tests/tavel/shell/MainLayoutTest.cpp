#include "tavel/shell/MainLayout.h"

#include <gtest/gtest.h>

namespace tavel {
namespace {

TEST(MainLayout, FifteenTwipsAreOnePixelAt96Dpi) {
  EXPECT_EQ(platform::TwipsToPixels(15, 96), 1);
  EXPECT_EQ(platform::TwipsToPixels(3480, 96), 232);
  EXPECT_EQ(platform::TwipsToPixels(3480, 144), 348);
  const Rect source = DesignRectPixels(MainControl::tMain, 96);
  EXPECT_EQ(source.left, 232);
  EXPECT_EQ(source.top, 8);
  EXPECT_EQ(source.width, 473);
  EXPECT_EQ(source.height, 433);
}

TEST(MainLayout, DesignSizeReproducesTheDesignedPlaces) {
  // At the designed client size the resize rules give back the designed sizes.
  const ResizedControls sizes =
      ResizeMainLayout(kDesignClientWidth, kDesignClientHeight, DesignRect(MainControl::tMain),
                       DesignRect(MainControl::eLabel), DesignRect(MainControl::OPX));
  EXPECT_EQ(sizes.tMainWidth, 7050);   // 10650 - 3480 - 120
  EXPECT_EQ(sizes.tMainHeight, 6480);  // 6720 - 2 * 120
  EXPECT_EQ(sizes.opxHeight, 1560);    // 6720 - 120 - 5040
}

TEST(MainLayout, TooSmallAWindowGivesZeroNotNegativeSizes) {
  const Rect source = DesignRectPixels(MainControl::tMain, 96);
  const Rect label = DesignRectPixels(MainControl::eLabel, 96);
  const Rect opx = DesignRectPixels(MainControl::OPX, 96);
  const ResizedControls tiny = ResizeMainLayout(100, 10, source, label, opx);
  EXPECT_EQ(tiny.tMainWidth, 0);
  EXPECT_EQ(tiny.tMainHeight, 0);
  EXPECT_EQ(tiny.opxHeight, 0);
  const ResizedControls wide = ResizeMainLayout(1000, 600, source, label, opx);
  EXPECT_EQ(wide.tMainWidth, 1000 - 232 - 8);
  EXPECT_EQ(wide.tMainHeight, 600 - 16);
  EXPECT_EQ(wide.opxHeight, 600 - 8 - 336);
}

}  // namespace
}  // namespace tavel
