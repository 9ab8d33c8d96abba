#include <gtest/gtest.h>

#include <memory>

#include "controls/grid/ex_string_grid.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/input_sim.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

struct LinkGrid {
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  LinkGrid() {
    g.SetColCount(3);
    g.SetRowCount(4);
    g.SetDefaultColWidth(160);
    g.SetBounds(0, 0, 490, 120);
    ShowFocused(g);
  }
  TBitmap Picture() {
    TBitmap b;
    g.PaintTo(b);
    return b;
  }
};

// The columns of r in which a and b differ.
std::pair<int, int> DifferingColumns(const TBitmap& a, const TBitmap& b, const TRect& r) {
  int first = -1, last = -1;
  for (int x = r.Left; x < r.Right; ++x)
    for (int y = r.Top; y < r.Bottom; ++y)
      if (a.Pixel(x, y) != b.Pixel(x, y)) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

bool Same(const TBitmap& a, const TBitmap& b, const TRect& r) { return DifferingColumns(a, b, r).first < 0; }

int Count(const TBitmap& b, const TRect& r, bool (*match)(TColor)) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += match(b.Pixel(x, y));
  return n;
}

bool Red(TColor p) { return GetRValue(p) > 150 && GetGValue(p) < 100 && GetBValue(p) < 100; }
bool Dark(TColor p) { return GetRValue(p) < 100 && GetGValue(p) < 100 && GetBValue(p) < 100; }

}  // namespace

// Without URLUnderlineOnHover every link is underlined; with it only the
// link under the pointer, and only while the pointer rests on it.
TEST(GridLinks, UnderlineOnHoverUnderlinesTheLinkUnderThePointerOnly) {
  LinkGrid t;
  TExStringGrid& g = t.g;
  g.SetCells(1, 1, "<a href=\"one\">first</a> and <a href=\"two\">second</a>");
  g.SetCells(2, 1, "plain");
  const TRect cell = g.CellRect(1, 1);
  const TBitmap all = t.Picture();
  g.URLUnderlineOnHover = true;
  const TBitmap none = t.Picture();
  EXPECT_FALSE(Same(all, none, cell));

  // The pointer on the first link: it alone gets its underline back.
  SimMouseMove(&g, cell.Left + 8, cell.Top + 8);
  EXPECT_EQ(g.HoverCell(), (TGridCoord{1, 1}));
  EXPECT_EQ(g.HoverLink(), 1);
  const TBitmap first = t.Picture();
  const auto [from, to] = DifferingColumns(none, first, cell);
  ASSERT_GE(from, 0);
  EXPECT_LT(to, cell.Left + 4 + TCanvas().TextWidth("first ") + 4);
  // The same columns are underlined as when all links are.
  EXPECT_TRUE(Same(all, first, TRect{cell.Left, cell.Top, to + 1, cell.Bottom}));

  // Off the links in the same cell, then onto a plain cell: no underline.
  SimMouseMove(&g, cell.Right - 4, cell.Bottom - 3);
  EXPECT_EQ(g.HoverLink(), -1);
  EXPECT_TRUE(Same(none, t.Picture(), cell));
  SimMouseMove(&g, cell.Left + 8, cell.Top + 8);
  const TRect plain = g.CellRect(2, 1);
  SimMouseMove(&g, plain.Left + 8, plain.Top + 8);
  EXPECT_EQ(g.HoverCell(), (TGridCoord{-1, -1}));
  EXPECT_TRUE(Same(none, t.Picture(), cell));
  // Leaving the grid from a link also takes the underline away.
  SimMouseMove(&g, cell.Left + 8, cell.Top + 8);
  SimMouseLeave(&g);
  EXPECT_EQ(g.HoverLink(), -1);
  EXPECT_TRUE(Same(none, t.Picture(), cell));
}

// A right-to-left grid reads its markup right to left: the first link stands
// at the cell's right end, and the pointer finds the link drawn under it.
TEST(GridLinks, RightToLeftGridReadsItsLinksFromTheRight) {
  LinkGrid t;
  TExStringGrid& g = t.g;
  g.SetBiDiMode(bdRightToLeft);
  g.URLUnderlineOnHover = true;
  g.SetCells(1, 1, "<a href=\"one\">first</a> and <a href=\"two\">second</a>");
  const TRect cell = g.CellRect(1, 1);
  const TBitmap none = t.Picture();
  TCanvas measure;
  const int first = measure.TextWidth("first"), upToSecond = measure.TextWidth("first and "),
            second = measure.TextWidth("second");

  SimMouseMove(&g, cell.Right - 4 - first / 2, cell.Top + 8);
  EXPECT_EQ(g.HoverLink(), 1);
  const auto [from, to] = DifferingColumns(none, t.Picture(), cell);
  ASSERT_GE(from, 0);
  EXPECT_GT(from, cell.Right - 4 - first - 6);

  SimMouseMove(&g, cell.Right - 4 - upToSecond - second / 2, cell.Top + 8);
  EXPECT_EQ(g.HoverLink(), 2);
  SimMouseMove(&g, cell.Left + 6, cell.Top + 8);
  EXPECT_EQ(g.HoverLink(), -1);
}

// A rich-text cell shows its runs, not its RTF source, as the same runs
// written as markup; selected, it takes the selection's text colour
// unless SelectionRTFKeep keeps the runs' own.
TEST(GridRichTextCells, AreDrawnWithTheirRunsAndTheSelectionColour) {
  LinkGrid t;
  TExStringGrid& g = t.g;
  const std::string rtf =
      "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\b Bold\\b0  \\cf1 red\\cf0\\par}";
  g.SetCells(1, 2, rtf);
  g.SetCells(1, 1, "<B>Bold</B> <FONT COLOR=\"#FF0000\">red</FONT>");
  ClickCell(g, 2, 3);
  const TBitmap b = t.Picture();
  const TRect rich = g.CellRect(1, 2), markup = g.CellRect(1, 1);
  EXPECT_GT(Count(b, rich, Red), 10);
  EXPECT_GT(Count(b, rich, Dark), 10);
  // (Markup cells start one pixel further left.)
  for (int y = 0; y < rich.Height(); ++y)
    for (int x = 0; x < rich.Width() - 4; ++x)
      ASSERT_EQ(b.Pixel(rich.Left + 1 + x, rich.Top + y), b.Pixel(markup.Left + x, markup.Top + y))
          << x << "," << y;
  // Measured as drawn, a little higher.
  const TSize s = g.GetCellTextSize(1, 2);
  EXPECT_GT(s.cx, TCanvas().TextWidth("Bold red") - 4);
  EXPECT_GT(s.cy, TCanvas().TextHeight("gh"));

  // Selected (the current cell elsewhere): the red run goes the selection's colour.
  g.SetSelectionTextColor(clWhite);
  g.SelectCells(1, 1, 2, 2);
  g.SetFocus();
  ProcessEvents();
  TBitmap selected = t.Picture();
  EXPECT_EQ(Count(selected, rich, Red), 0);
  g.SelectionRTFKeep = true;
  selected = t.Picture();
  EXPECT_GT(Count(selected, rich, Red), 10);
}
