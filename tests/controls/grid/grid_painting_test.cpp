#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/column_grid.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/input_sim.h"
#include "tests/controls/grid/visual_look.h"

namespace {

struct Painted {
  std::unique_ptr<TExColumnGrid> grid = std::make_unique<TExColumnGrid>();
  TExColumnGrid& g = *grid;
  TBitmap bmp;
  Painted() {
    g.SetColCount(4);
    g.SetRowCount(4);
    g.SetDefaultColWidth(90);
    g.SetBounds(0, 0, 380, 110);
    g.SetBorderStyle(bsNone);  // the picture's pixels are client pixels
    g.Columns()[1]->SetEditor(edDataCheckBox);
    g.Columns()[1]->SetAlignment(taCenter);
    g.Columns()[3]->ReadOnly = true;
    g.Columns()[3]->SetEditor(edDataCheckBox);
    g.SetVisible(true);
    WaitExposed(&g);
    SimActivate(&g);
    g.SetFocus();
    ProcessEvents();
  }
  void Paint() { g.PaintTo(bmp); }
  TColor At(int x, int y) const { return bmp.Pixel(x, y); }
  int Count(const TRect& r, TColor c) const {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += bmp.Pixel(x, y) == c;
    return n;
  }
  int Dark(const TRect& r) const {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        TColor p = bmp.Pixel(x, y);
        n += GetRValue(p) < 90 && GetGValue(p) < 90 && GetBValue(p) < 90;
      }
    return n;
  }
};

}  // namespace

TEST(GridPainting, DefaultLookFixedFaceSelectionAndPlainCells) {
  Painted t;
  TExColumnGrid& g = t.g;
  g.FocusCell(2, 2);
  t.Paint();
  // Fixed title: the XP gradient from white down to the button face, a halved
  // button-face line at its bottom and a white line at its top.
  TRect h = g.CellRect(2, 0);
  const int mx = (h.Left + h.Right) / 2;
  EXPECT_EQ(t.At(mx, h.Top + 1), TColor(clWhite));
  const TColor face = ColorToRGB(clBtnFace);
  const TColor low = t.At(mx, h.Bottom - 4);
  EXPECT_LT(GetRValue(low), 255);
  EXPECT_GE(GetRValue(low), GetRValue(face));
  EXPECT_EQ(t.At(mx, h.Bottom - 2), RGB(GetRValue(face) / 2, GetGValue(face) / 2, GetBValue(face) / 2));
  // The current cell is in the selection: the selection colour.
  TRect s = g.CellRect(2, 2);
  EXPECT_EQ(t.At(s.Left + 5, s.Bottom - 5), ColorToRGB(g.SelectionColor()));
  // A plain cell has the grid's colour.
  TRect p = g.CellRect(2, 3);
  EXPECT_EQ(t.At(p.Left + 5, p.Bottom - 5), ColorToRGB(g.Color()));
}

TEST(GridPainting, DataCheckBoxesShowOnlyTheBoxDisabledWhenReadOnly) {
  Painted t;
  TExColumnGrid& g = t.g;
  g.ControlLook.SetControlStyle(csWinXP);
  g.SetCells(1, 1, "Y");
  g.SetCells(1, 2, "N");
  g.SetCells(3, 1, "Y");
  g.SetCells(2, 3, "x");
  g.FocusCell(2, 3);
  t.Paint();
  const TColor tick = RGB(33, 161, 33);  // the enabled checked box's mark
  EXPECT_GT(t.Count(g.CellRect(1, 1), tick), 0);
  EXPECT_EQ(t.Count(g.CellRect(1, 2), tick), 0);
  EXPECT_EQ(t.Count(g.CellRect(3, 1), tick), 0);  // read-only: the disabled picture
  EXPECT_GT(t.Count(g.CellRect(3, 1), RGB(160, 160, 160)), 0);  // its grey mark
  // The box sits in the middle of a centred column, and the "Y" is not drawn.
  TRect c = g.CellRect(1, 1);
  const int cx = (c.Left + c.Right) / 2;
  EXPECT_EQ(t.Count(TRect{c.Left, c.Top, cx - 10, c.Bottom}, tick), 0);
  EXPECT_EQ(t.Dark(TRect{cx + 10, c.Top, c.Right, c.Bottom}), 0);
  g.ControlLook.CheckAlwaysActive = true;
  t.Paint();
  EXPECT_GT(t.Count(g.CellRect(3, 1), tick), 0);
}

TEST(GridPainting, TextFollowsTheColumnAlignment) {
  Painted t;
  TExColumnGrid& g = t.g;
  g.FocusCell(2, 3);
  g.Columns()[2]->SetAlignment(taRightJustify);
  g.SetCells(2, 1, "WWW");
  t.Paint();
  TRect r = g.CellRect(2, 1);
  const int mid = (r.Left + r.Right) / 2;
  EXPECT_EQ(t.Dark(TRect{r.Left, r.Top, mid, r.Bottom}), 0);
  EXPECT_GT(t.Dark(TRect{mid, r.Top, r.Right, r.Bottom}), 0);
  g.Columns()[2]->SetAlignment(taLeftJustify);
  t.Paint();
  EXPECT_GT(t.Dark(TRect{r.Left, r.Top, mid, r.Bottom}), 0);
  EXPECT_EQ(t.Dark(TRect{mid, r.Top, r.Right, r.Bottom}), 0);
}

TEST(GridPainting, SelectionColourMixesWithTheCellsOwnColour) {
  Painted t;
  TExColumnGrid& g = t.g;
  g.SetColors(2, 1, RGB(200, 0, 0));
  g.SelectRange(2, 2, 1, 2);
  g.SetSelectionColorMixer(true);
  g.SetSelectionColor(RGB(0, 0, 100));
  auto brushOf = [&](int c, int r) {
    const TVisualLook l = VisualLookOf(g, c, r);
    EXPECT_TRUE(l.state.Contains(gdSelected));
    return l.brush;
  };
  EXPECT_EQ(brushOf(2, 1), RGB(100, 0, 50));
  EXPECT_EQ(brushOf(2, 2), RGB(0, 0, 100));
}

TEST(GridPainting, WithoutSelectionColourAnUnfocusedSelectionTakesTheSystemHighlight) {
  Painted t;
  TExColumnGrid& g = t.g;
  g.SetSelectionColor(clNone);
  g.FocusCell(2, 1);
  g.SelectRange(2, 2, 1, 3);  // the current cell ends on (2, 3)
  t.Paint();
  TRect other = g.CellRect(2, 1);
  EXPECT_EQ(t.At(other.Left + 5, other.Bottom - 5), ColorToRGB(clHighlight));
}

// With goRowSelect a row flagged in the disjunct row selection counts as
// selected in the cell paint, though the selection is not shown and the
// current row lies elsewhere: its HTML text keeps the cell's font colour
// instead of taking its own.
TEST(GridPainting, FlaggedRowPaintsSelectedUnderRowSelect) {
  Painted t;
  TExColumnGrid& g = t.g;
  g.SetOptions(g.Options() + goRowSelect);
  g.MouseActions().SetDisjunctRowSelect(true);
  g.SetShowSelection(false);
  g.SetCells(2, 3, "<font color=\"#DC0000\">WWW</font>");
  g.FocusCell(2, 1);
  const TRect cell = g.CellRect(2, 3);
  auto redInk = [&] {
    t.Paint();
    int n = 0;
    for (int y = cell.Top; y < cell.Bottom; ++y)
      for (int x = cell.Left; x < cell.Right; ++x) {
        const TColor p = t.At(x, y);
        n += GetRValue(p) > 150 && GetGValue(p) < 90 && GetBValue(p) < 90;
      }
    return n;
  };
  EXPECT_GT(redInk(), 5);
  g.SetRowSelect(3, true);
  EXPECT_EQ(redInk(), 0);
}

TEST(GridPainting, FocusRectangleOnlyOnTheFocusedCurrentCellOutsideRowSelect) {
  Painted t;
  TExColumnGrid& g = t.g;
  g.FocusCell(2, 2);
  auto ring = [&] {
    t.Paint();
    TRect r = g.CellRect(2, 2);
    std::vector<TColor> px;
    for (int x = r.Left; x < r.Right; ++x) px.push_back(t.At(x, r.Top + 1));
    for (int y = r.Top; y < r.Bottom; ++y) px.push_back(t.At(r.Left + 1, y));
    return px;
  };
  const auto with = ring();
  g.SetHideFocusRect(true);
  EXPECT_NE(ring(), with);
  g.SetHideFocusRect(false);
  EXPECT_EQ(ring(), with);
  g.SetOptions(g.Options() + goRowSelect);
  const auto rowSel = ring();
  g.SetHideFocusRect(true);
  EXPECT_EQ(ring(), rowSel);
}

TEST(GridPainting, RuleTableWithTitlesColouredColumnsAndCentredCheckBoxes) {
  Painted t;
  TExColumnGrid& g = t.g;
  g.Columns()[1]->SetColor(clAqua);
  g.Columns()[2]->SetColor(clYellow);
  g.Columns()[1]->SetHeader("Enable");
  g.Columns()[2]->SetHeader("Topic");
  g.ControlLook.SetControlStyle(csWinXP);
  g.SetCells(1, 1, "Y");
  g.SetCells(1, 2, "N");
  g.FocusCell(2, 3);
  t.Paint();
  // Column colours fill their cells; the title row keeps the fixed face.
  const TRect c2 = g.CellRect(2, 2);
  EXPECT_EQ(t.At(c2.Right - 4, c2.Bottom - 4), clYellow);
  const TRect h = g.CellRect(2, 0);
  EXPECT_EQ(t.At(h.Left + 3, h.Top + 1), clWhite);
  // The box lies at left + (width - 15) div 2 of the inset cell, one pixel
  // below its top: the checked and unchecked pictures exactly there.
  for (int row : {1, 2}) {
    SCOPED_TRACE(row);
    TBitmap pic;
    ASSERT_TRUE(pic.LoadFromResourceName(row == 1 ? "ESGCHK05" : "ESGCHK06"));
    TRect inner = g.CellRect(1, row);
    InflateRect(inner, -2, -2);  // the grid line and the graphic's inset (XYOffset - 1)
    const int x = inner.Left + (inner.Width() - 15) / 2, y = inner.Top + 1;
    const TColor key = pic.Pixel(0, pic.Height() - 1);
    int same = 0, seen = 0;
    for (int j = 0; j < pic.Height(); ++j)
      for (int i = 0; i < pic.Width(); ++i) {
        if (pic.Pixel(i, j) == key) continue;
        ++seen;
        same += t.At(x + i, y + j) == pic.Pixel(i, j);
      }
    EXPECT_EQ(same, seen);
    EXPECT_EQ(t.At(inner.Left + 2, inner.Bottom - 2), clAqua);
  }
}

TEST(GridPainting, SelectionRectangleRunsAlongTheSelection) {
  Painted t;
  TExColumnGrid& g = t.g;
  g.SetSelectionRectangle(true);
  g.SetSelectionRectangleColor(clRed);
  g.SelectRange(2, 3, 1, 2);
  t.Paint();
  const TRect tl = g.CellRect(2, 1), br = g.CellRect(3, 2);
  EXPECT_EQ(t.At(tl.Left + 1, (tl.Top + tl.Bottom) / 2), clRed);   // left edge
  EXPECT_EQ(t.At((tl.Left + tl.Right) / 2, tl.Top + 1), clRed);    // top edge
  EXPECT_EQ(t.At(br.Right - 2, (br.Top + br.Bottom) / 2), clRed);  // right edge
  EXPECT_NE(t.At((tl.Left + tl.Right) / 2, tl.Bottom - 1), clRed); // no line inside
}

TEST(GridPainting, BackgroundPictureTilesAcrossCellsUnderCellsWithoutOwnColour) {
  Painted t;
  TExColumnGrid& g = t.g;
  TBitmap tile;
  tile.SetSize(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) tile.SetPixel(x, y, RGB(10 * x + 5, 10 * y + 5, 77));
  g.BackGround.SetBitmap(tile);
  g.SetColors(2, 3, RGB(0, 200, 0));
  g.FocusCell(1, 1);
  t.Paint();
  // Where a normal cell's pixel lies in the tiling of all normal cells.
  auto expected = [&](int c, int r, int px, int py) {
    const TRect cr = g.CellRect(c, r);
    int x = px - cr.Left, y = py - cr.Top;
    for (int i = g.FixedCols(); i < c; ++i) x += g.ColWidths(i);
    for (int i = g.FixedRows(); i < r; ++i) y += g.RowHeights(i);
    return tile.Pixel(x % 7, y % 5);
  };
  for (auto [c, r] : {std::pair{2, 1}, {2, 2}, {1, 2}}) {
    const TRect cr = g.CellRect(c, r);
    for (auto [px, py] : {std::pair{cr.Left + 1, cr.Top + 1}, {cr.Left + 9, cr.Top + 3}, {cr.Right - 3, cr.Bottom - 2}})
      EXPECT_EQ(t.At(px, py), expected(c, r, px, py)) << c << "," << r << " at " << px << "," << py;
  }
  // Not under an own colour, the selection or (by default) the fixed cells.
  TRect own = g.CellRect(2, 3), sel = g.CellRect(1, 1), fixed = g.CellRect(2, 0);
  EXPECT_EQ(t.At(own.Left + 3, own.Top + 3), RGB(0, 200, 0));
  EXPECT_EQ(t.At(sel.Left + 3, sel.Top + 3), ColorToRGB(g.SelectionColor()));
  EXPECT_NE(GetBValue(t.At(fixed.Left + 3, fixed.Bottom - 4)), 77);
  // Picture once at (Left, Top) of the client area.
  g.BackGround.SetDisplay(bdFixed);
  const TRect at = g.CellRect(2, 2);
  g.BackGround.SetLeft(at.Left + 10);
  g.BackGround.SetTop(at.Top + 2);
  t.Paint();
  EXPECT_EQ(t.At(at.Left + 10, at.Top + 2), tile.Pixel(0, 0));
  EXPECT_EQ(t.At(at.Left + 16, at.Top + 6), tile.Pixel(6, 4));
  EXPECT_EQ(t.At(at.Left + 17, at.Top + 2), ColorToRGB(g.Color()));
}

TEST(GridPainting, BackgroundGradientRunsAlongTheWholeControl) {
  Painted t;
  TExColumnGrid& g = t.g;
  g.BackGround.SetColor(RGB(0, 0, 0));
  g.BackGround.SetColorTo(RGB(250, 250, 250));
  g.BackGround.SetDisplay(bdGradientHorz);
  g.SetColors(2, 3, RGB(0, 200, 0));
  g.FocusCell(3, 1);
  t.Paint();
  for (int c : {1, 2}) {
    const TRect r = g.CellRect(c, 2);
    for (int x : {r.Left + 2, r.Right - 3}) {
      const int want = 250 * x / g.Width();
      EXPECT_NEAR(GetRValue(t.At(x, r.Top + 4)), want, 6) << c << " at " << x;
    }
  }
  const TRect own = g.CellRect(2, 3);
  EXPECT_EQ(t.At(own.Left + 3, own.Top + 3), RGB(0, 200, 0));
  // Beyond the last column the gradient goes on.
  const int beyond = g.CellRect(3, 1).Right + 4;
  ASSERT_LT(beyond, g.ClientWidth());
  EXPECT_NEAR(GetRValue(t.At(beyond, 5)), 250 * beyond / g.ClientWidth(), 6);
  // A vertical one; no end colour, no gradient.
  g.BackGround.SetDisplay(bdGradientVert);
  t.Paint();
  const TRect r = g.CellRect(2, 2);
  EXPECT_NEAR(GetRValue(t.At(r.Left + 4, r.Top + 1)), 250 * (r.Top + 1) / g.Height(), 6);
  g.BackGround.SetColorTo(clNone);
  t.Paint();
  EXPECT_EQ(t.At(r.Left + 4, r.Top + 1), ColorToRGB(g.Color()));
}

TEST(GridPainting, CustomDrawEventsAndAPenPerBorderSide) {
  Painted t;
  TExColumnGrid& g = t.g;
  g.SetCells(2, 2, "text");
  std::vector<std::string> calls;
  g.OnCustomCellBkgDraw = [&](TObject*, TCanvas& c, int ACol, int ARow, TGridDrawState, TRect R, bool Printing) {
    if (ACol != 2 || ARow != 2) return;
    EXPECT_FALSE(Printing);
    calls.push_back("bkg");
    c.Brush.Color = RGB(0, 0, 255);
    c.FillRect(TRect{R.Left, R.Top, R.Left + 6, R.Top + 6});
  };
  g.OnCustomCellDraw = [&](TObject*, TCanvas& c, int ACol, int ARow, TGridDrawState, TRect R, bool) {
    if (ACol != 2 || ARow != 2) return;
    calls.push_back("cell");
    c.Brush.Color = RGB(255, 0, 255);
    c.FillRect(TRect{R.Right - 6, R.Top, R.Right, R.Top + 6});
  };
  g.OnGetCellBorder = [](TObject*, int ARow, int ACol, TPen& pen, TCellBorders& sides) {
    if (ACol == 2 && ARow == 2) {
      sides = (1u << cbLeft) | (1u << cbBottom);
      pen.Width = 1;
    }
  };
  g.OnGetCellBorderProp = [](TObject*, int ARow, int ACol, TPen& L, TPen&, TPen&, TPen& B) {
    if (ACol == 2 && ARow == 2) {
      L.Color = RGB(255, 0, 0);
      B.Color = RGB(0, 160, 0);
    }
  };
  g.FocusCell(3, 3);
  t.Paint();
  EXPECT_EQ(calls, (std::vector<std::string>{"bkg", "cell"}));
  const TRect r = g.CellRect(2, 2);
  EXPECT_EQ(t.At(r.Left + 3, r.Top + 3), RGB(0, 0, 255));
  EXPECT_EQ(t.At(r.Right - 3, r.Top + 3), RGB(255, 0, 255));
  // The left side red down the cell, the bottom green along it.
  EXPECT_GE(t.Count(TRect{r.Left - 1, r.Top, r.Left + 3, r.Bottom}, RGB(255, 0, 0)), r.Height() - 4);
  EXPECT_GE(t.Count(TRect{r.Left + 4, r.Bottom - 4, r.Right, r.Bottom + 1}, RGB(0, 160, 0)), r.Width() - 8);
  EXPECT_GT(t.Dark(r), 0);  // the text
  // With NoDefaultDraw the custom draw replaces the body.
  g.SetNoDefaultDraw(true);
  t.Paint();
  EXPECT_EQ(t.Dark(TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 2}), 0);
}

// OnDrawCell comes between the two custom-draw events, once a cell, with the
// real column as they have it.
TEST(GridPainting, DrawCellEventBetweenTheCustomDrawEventsWithTheRealColumn) {
  Painted t;
  TExColumnGrid& g = t.g;
  std::vector<std::string> calls;
  auto note = [&](const char* what, int ACol, int ARow) {
    if (ARow == 2) calls.push_back(std::string(what) + std::to_string(ACol));
  };
  g.OnCustomCellBkgDraw = [&](TObject*, TCanvas&, int c, int r, TGridDrawState, TRect, bool) { note("bkg", c, r); };
  g.OnDrawCell = [&](TObject*, int c, int r, TRect, TGridDrawState) { note("draw", c, r); };
  g.OnCustomCellDraw = [&](TObject*, TCanvas&, int c, int r, TGridDrawState, TRect, bool) { note("cell", c, r); };
  g.HideColumn(1);
  t.Paint();
  EXPECT_EQ(calls, (std::vector<std::string>{"bkg0", "draw0", "cell0", "bkg2", "draw2", "cell2", "bkg3", "draw3",
                                             "cell3"}));
}

namespace {

// The rows of the end of a cell's text that hold ink: the ink's last eight
// columns. Three dots fill one or two rows, the end of a letter many.
int InkRowsAtTheEnd(const Painted& t, const TRect& r) {
  int last = -1;
  for (int x = r.Right - 1; x >= r.Left && last < 0; --x)
    if (t.Dark(TRect{x, r.Top, x + 1, r.Bottom}) > 0) last = x;
  if (last < 0) return 0;
  int rows = 0;
  for (int y = r.Top; y < r.Bottom; ++y) rows += t.Dark(TRect{last - 7, y, last + 1, y + 1}) > 0;
  return rows;
}

}  // namespace

// A text cut at the cell's side ends in an ellipsis, and a one-line cell that
// holds several lines shows that more follow, while the grid's ellipsis is
// on; wrapped lines of multi-line cells tall enough for them are drawn whole.
TEST(GridPainting, CutTextsEndInAnEllipsis) {
  struct Case {
    const char* name;
    int row;
    const char* text;
    bool ellipsis, wrapped;
    bool dots;
  };
  const Case cases[] = {
      {"a title wider than its column", 0, "Aktivieren", true, false, true},
      {"a cell text wider than its column", 1, "Aktivieren", true, false, true},
      {"a template of two lines", 1, "{\"t\":1,\r\n\"u\":2}", true, false, true},
      {"lines ending in LF", 1, "ab\nef", true, false, true},
      {"a text that fits", 1, "Name", true, false, false},
      {"without the grid's ellipsis", 1, "Aktivieren", false, false, false},
      {"several lines wrapped in a tall row", 1, "ab\r\nHm", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Painted t;
    TExColumnGrid& g = t.g;
    g.SetEnhTextSize(c.ellipsis);
    g.SetWordWrap(c.wrapped);
    g.SetMultilinecells(c.wrapped);
    g.SetColWidths(2, 50);
    if (c.wrapped) g.SetRowHeights(1, 48);
    if (c.row == 0) g.Columns()[2]->SetHeader(c.text);
    else g.SetCells(2, c.row, c.text);
    g.FocusCell(3, 2);
    t.Paint();
    const TRect r = g.CellRect(2, c.row);
    const int rows = InkRowsAtTheEnd(t, r);
    ASSERT_GT(rows, 0);
    if (c.dots) EXPECT_LE(rows, 2);
    else EXPECT_GT(rows, 4);
    if (c.wrapped) {  // the second line is there, below the first
      EXPECT_GT(t.Dark(TRect{r.Left, r.Top + 22, r.Right, r.Bottom}), 10);
    }
  }
}
