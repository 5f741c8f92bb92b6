// The preview window's browser keeps its margins as the window is resized,
// and never gets a negative size.

#include <gtest/gtest.h>

#include "tavelone/shell/PreviewLayout.h"

namespace tavelone {
namespace {

TEST(PreviewLayoutTest, BrowserKeepsItsMarginsDownToZero) {
  const Rect prev = DesignRect(BrowserWindowControl::PREV);
  const struct {
    int width, height, browserWidth, browserHeight;
  } cases[] = {
      {kPreviewWindowDesign.width, kPreviewWindowDesign.height, 4440, 2595},
      {9000, 6000, 8760, 5400},
      {240, 600, 0, 0},
      {100, 100, 0, 0},
  };
  for (const auto& c : cases) {
    const Size size = PreviewBrowserSize(c.width, c.height, prev);
    EXPECT_EQ(size.width, c.browserWidth) << c.width;
    EXPECT_EQ(size.height, c.browserHeight) << c.height;
  }
}

}  // namespace
}  // namespace tavelone
