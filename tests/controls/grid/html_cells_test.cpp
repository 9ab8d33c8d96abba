#include <gtest/gtest.h>

#include <memory>

#include "controls/grid/ex_string_grid.h"
#include "platform/ui/input_sim.h"

namespace {

int Reddish(const TBitmap& b, const TRect& r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      const TColor p = b.Pixel(x, y);
      n += GetRValue(p) > 150 && GetGValue(p) < 100 && GetBValue(p) < 100;
    }
  return n;
}

}  // namespace

TEST(GridHTMLCells, MarkupIsDrawnOnlyWhileHTMLIsEnabled) {
  auto grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  g.SetColCount(3);
  g.SetRowCount(3);
  g.SetDefaultColWidth(120);
  g.SetBounds(0, 0, 380, 110);
  g.SetCells(1, 2, "<font color=\"clred\">HHHH</font>");
  g.SetVisible(true);
  ProcessEvents();
  const TRect cell = g.CellRect(1, 2);
  TBitmap bmp;
  g.PaintTo(bmp);
  EXPECT_GT(Reddish(bmp, cell), 10);

  g.EnableHTML = false;
  g.PaintTo(bmp);
  EXPECT_EQ(Reddish(bmp, cell), 0);
}
