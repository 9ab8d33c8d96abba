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

  g.SetEnableHTML(false);
  g.PaintTo(bmp);
  EXPECT_EQ(Reddish(bmp, cell), 0);
}

TEST(GridHTMLCells, ControlValuesByExactIdOnly) {
  TExStringGrid g;
  g.SetColCount(2);
  g.SetRowCount(2);
  const std::string text = "Name <CONTROL TYPE=\"EDIT\" ID=\"ed1\" VALUE=\"a&amp;b\"> end";
  g.SetCells(1, 1, text);
  EXPECT_EQ(g.ControlValues(1, 1, "ed1"), "a&b");
  EXPECT_EQ(g.ControlValues(1, 1, "ED1"), "");  // IDs match in their case only
  g.SetControlValues(1, 1, "ed1", "x<y");
  EXPECT_EQ(g.ControlValues(1, 1, "ed1"), "x<y");
  EXPECT_NE(g.Cells(1, 1).find("x&lt;y"), std::string::npos) << g.Cells(1, 1);
  const std::string before = g.Cells(1, 1);
  g.SetControlValues(1, 1, "ED1", "changed");  // no such ID: the cell stays as it was
  EXPECT_EQ(g.Cells(1, 1), before);
  g.SetCells(0, 1, "plain");
  EXPECT_EQ(g.ControlValues(0, 1, "ed1"), "");
  g.SetControlValues(0, 1, "ed1", "v");
  EXPECT_EQ(g.Cells(0, 1), "plain");
}
