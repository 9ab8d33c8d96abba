#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/grid/ex_string_grid.h"
#include "platform/ui/input_sim.h"
#include "tests/support/loopback_http_server.h"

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

// A grid of three by three cells 120 pixels wide.
std::unique_ptr<TExStringGrid> ThreeByThree() {
  auto g = std::make_unique<TExStringGrid>();
  g->SetColCount(3);
  g->SetRowCount(3);
  g->SetDefaultColWidth(120);
  g->SetBounds(0, 0, 380, 110);
  return g;
}

}  // namespace

TEST(GridHTMLCells, MarkupIsDrawnOnlyWhileHTMLIsEnabled) {
  auto grid = ThreeByThree();
  TExStringGrid& g = *grid;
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

// A picture named by a web address shows once its background fetch is in:
// the grid repaints by itself and paints it, and fetches it only once.
TEST(GridHTMLCells, PicturesFromWebAddressesShowWhenFetched) {
  TBitmap red(8, 8);
  red.Canvas().Brush.Color = clRed;
  red.Canvas().FillRect(TRect{0, 0, 8, 8});
  std::string png;
  ASSERT_TRUE(red.SaveToMemory(png));
  LoopbackHttpServer server("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                            std::to_string(png.size()) + "\r\n\r\n" + png);
  auto grid = ThreeByThree();
  TExStringGrid& g = *grid;
  // Shown and exposed first, so that no paint of the showing comes after the
  // picture (on an X server the exposure comes a round trip later).
  g.SetVisible(true);
  ASSERT_TRUE(WaitExposed(&g));
  // Only paints made once the fetched picture is in count.
  auto fetched = [&] { return g.FImageCache.Count() == 1 && !g.FImageCache.GetPicture(0)->Empty(); };
  int paintedWithPicture = 0;
  g.OnPainted = [&](TObject*) { paintedWithPicture += fetched(); };
  g.SetCells(1, 2, "<IMG src=\"" + server.url("/red.png") + "\">");
  const TRect cell = g.CellRect(1, 2);
  TBitmap bmp;
  g.PaintTo(bmp);
  EXPECT_EQ(Reddish(bmp, cell), 0);  // not there yet
  ASSERT_TRUE(WaitUntil(fetched));
  EXPECT_TRUE(WaitUntil([&] { return paintedWithPicture > 0; }));
  g.PaintTo(bmp);
  EXPECT_EQ(Reddish(bmp, cell), 64);
  EXPECT_NE(server.lastRequest().find("GET /red.png"), std::string::npos);
  EXPECT_EQ(server.requests(), 1);
}
