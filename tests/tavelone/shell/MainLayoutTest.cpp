#include "tavelone/shell/MainLayout.h"

#include <gtest/gtest.h>

namespace tavelone {
namespace {

TEST(MainLayoutTest, TwipsBecomePixelsAtTheLogicalDpi) {
  EXPECT_EQ(platform::TwipsToPixels(15, 96), 1);
  EXPECT_EQ(platform::TwipsToPixels(3255, 96), 217);
  EXPECT_EQ(platform::TwipsToPixels(120, 144), 12);
  const Rect text = DesignRectPixels(MainControl::HTX, 96);
  EXPECT_EQ(text.left, 232);
  EXPECT_EQ(text.top, 8);
  EXPECT_EQ(text.width, 473);
  EXPECT_EQ(text.height, 433);
}

TEST(MainLayoutTest, GridColumnsAreHalfTheGridLess180Twips) {
  EXPECT_EQ(GridColumnWidthTwips(3255), 1448);
  EXPECT_EQ(GridColumnWidthTwips(360), 0);
}

TEST(MainLayoutTest, TextFillsTheWindowAndTheOpenTagListStretchesDown) {
  const ResizedMain places =
      ResizeMain(12000, 9000, DesignRect(MainControl::OPX), DesignRect(MainControl::MSX));
  EXPECT_EQ(places.htxLeft, 3495);
  EXPECT_EQ(places.htxWidth, 12000 - 480 - 3255);
  EXPECT_EQ(places.htxHeight, 9000 - 840);
  EXPECT_EQ(places.opxHeight, 9000 - 4800 - 840);
}

TEST(MainLayoutTest, AWindowSmallerThanThePanelGivesZeroSizesNeverNegative) {
  const ResizedMain places =
      ResizeMain(1000, 500, DesignRect(MainControl::OPX), DesignRect(MainControl::MSX));
  EXPECT_EQ(places.htxWidth, 0);
  EXPECT_EQ(places.htxHeight, 0);
  EXPECT_EQ(places.opxHeight, 0);
}

}  // namespace
}  // namespace tavelone
