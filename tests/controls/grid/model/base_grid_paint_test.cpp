/*
 * Paints a grid of six columns and five rows into a bitmap and checks two things: pixels read from
 * it, and the rectangles handed to DrawCellContents. The cases are styled selection boxes, their
 * grey look without focus, wide grid lines, active and hover row colours, cell gradients, merged
 * ranges, a hidden last row and PaintCellExt. Each test builds a fresh Painted, changes the grid,
 * calls Paint and reads pixels with At. Positions come from CellRect, and blank pixels are
 * compared with the grid's own colour from Color.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "controls/grid/ex_string_grid.h"
#include "platform/gfx/graphics.h"

namespace {

// A grid that records where its cell contents are drawn.
class RecordingGrid : public TExStringGrid {
 public:
  // Every rectangle passed for a cell, keyed by column and row, in call order. Reading a cell
  // through operator[] creates an empty entry, so an undrawn cell reads as empty rather than
  // missing.
  std::map<std::pair<int, int>, std::vector<TRect>> Contents;
  void DrawCellContents(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect,
                        TGridDrawState AState) override {
    Contents[{ACol, ARow}].push_back(ARect);
    // The base call keeps the real painting, so the pixel checks still see the contents.
    TExStringGrid::DrawCellContents(ACanvas, ACol, ARow, ARect, AState);
  }
  // Sets the grid's flag directly, so the hidden-row test needs no other path to it.
  void HideLastRow() { FHideLastRow = true; }
};

struct Painted {
  std::unique_ptr<RecordingGrid> grid = std::make_unique<RecordingGrid>();
  // Declared after grid, so the reference is bound only once the pointer is set.
  RecordingGrid& g = *grid;
  TBitmap bmp;
  Painted() {
    g.SetColCount(6);
    g.SetRowCount(5);
    g.SetDefaultColWidth(50);
    // Six columns of 50 pixels fit in the 320-pixel width, so column 5 is still on screen for the
    // hover and active row checks.
    g.SetBounds(0, 0, 320, 130);
    g.SetBorderStyle(bsNone);  // the picture's pixels are client pixels
  }
  void Paint() { g.PaintTo(bmp); }
  TColor At(int x, int y) const { return bmp.Pixel(x, y); }
  // ColorToRGB turns the grid colour, which may be a system colour, into the RGB value a pixel
  // read gives.
  TColor Color() const { return ColorToRGB(g.Color()); }
};

// Selecting three adjacent cells splits one box over them. The left cell gets the rounded left
// end, the middle cell only straight top and bottom lines, and the right cell the right end; the
// border and corner colours differ per style.
TEST(BaseGridPaint, StyledSelectionBoxesFollowTheSelectedColumns) {
  struct Case {
    TGridSelectionStyle style;
    TColor border, corner;
  } cases[] = {
      {ssVista, 0xFDDE99, 0xFCEDCB}, {ssWin7, 0xCEA27D, 0xE0C5AE}, {ssOffice2007, 0x8DD7D3, 0xC3D9DF}};
  for (const Case& c : cases) {
    Painted t;
    t.g.SetOptions(t.g.Options() + goDrawFocusSelected);  // draws the focused colours
    t.g.SetSelectionStyle(c.style);
    // Columns 2 to 4 of row 2, as the CellRect reads below confirm.
    t.g.SelectRange(2, 4, 2, 2);
    t.Paint();
    const TRect l = t.g.CellRect(2, 2), m = t.g.CellRect(3, 2), r = t.g.CellRect(4, 2);
    // Left end: rounded at the left, the outer corner in the grid's colour.
    EXPECT_EQ(t.At(l.Left, l.Top), t.Color()) << c.style;
    EXPECT_EQ(t.At(l.Left + 1, l.Top), c.corner) << c.style;
    EXPECT_EQ(t.At(l.Left, l.Top + 5), c.border) << c.style;
    EXPECT_NE(t.At(l.Right - 2, l.Top + 5), c.border) << c.style;  // open to the right
    // Middle: straight lines over the whole width, no ends.
    EXPECT_EQ(t.At(m.Left, m.Top), c.border) << c.style;
    EXPECT_NE(t.At(m.Left, m.Top + 5), c.border) << c.style;
    // Right end.
    EXPECT_EQ(t.At(r.Right - 2, r.Top), t.Color()) << c.style;
    EXPECT_EQ(t.At(r.Right - 2, r.Top + 5), c.border) << c.style;
    EXPECT_NE(t.At(r.Left, r.Top + 5), c.border) << c.style;
  }

  Painted single;  // one selected cell: the whole box
  single.g.SetOptions(single.g.Options() + goDrawFocusSelected);
  single.g.SetSelectionStyle(ssWin7);
  // A single cell, column 2 of row 3, is both ends at once, so both top corners show the grid
  // colour and both sides show the border.
  single.g.SelectRange(2, 2, 3, 3);
  single.Paint();
  const TRect s = single.g.CellRect(2, 3);
  EXPECT_EQ(single.At(s.Left, s.Top), single.Color());
  EXPECT_EQ(single.At(s.Right - 2, s.Top), single.Color());
  EXPECT_EQ(single.At(s.Left, s.Top + 5), TColor(0xCEA27D));
  EXPECT_EQ(single.At(s.Right - 2, s.Top + 5), TColor(0xCEA27D));
  EXPECT_EQ(single.At(s.Left + 5, s.Top + 2), TColor(0xFCEBDC));  // the fill starts in its first colour
}

// Without focus and without goDrawFocusSelected, all three styles paint the same border, corner
// and fill, so one set of expected values covers every style.
TEST(BaseGridPaint, WithoutTheFocusEverySelectionStyleTurnsGrey) {
  for (TGridSelectionStyle style : {ssVista, ssWin7, ssOffice2007}) {
    Painted t;
    t.g.SetSelectionStyle(style);
    t.g.SelectRange(2, 3, 2, 2);
    // The grid is never shown or focused, which makes sure the unfocused path is the one painted.
    ASSERT_FALSE(t.g.Focused());
    t.Paint();
    const TRect l = t.g.CellRect(2, 2);
    EXPECT_EQ(t.At(l.Left, l.Top + 5), TColor(0xD9D9D9)) << style;
    EXPECT_EQ(t.At(l.Left + 1, l.Top), TColor(0xEFEFEF)) << style;
    EXPECT_EQ(t.At(l.Left + 5, l.Top + 1), TColor(0xFBFAFA)) << style;
  }
}

TEST(BaseGridPaint, WideGridLinesAndTheContentsInsideThem) {
  Painted t;
  t.g.SetGridLineWidthEx(3);
  t.Paint();
  const TRect r = t.g.CellRect(2, 3);
  const int mx = (r.Left + r.Right) / 2, my = (r.Top + r.Bottom) / 2;
  const TColor line = ColorToRGB(t.g.GridLineColor());
  // A 3-pixel pen two pixels in from the bottom and right edges.
  for (int y : {r.Bottom - 3, r.Bottom - 2, r.Bottom - 1}) EXPECT_EQ(t.At(mx, y), line) << y;
  EXPECT_EQ(t.At(mx, r.Bottom - 4), t.Color());
  for (int x : {r.Right - 3, r.Right - 2, r.Right - 1}) EXPECT_EQ(t.At(x, my), line) << x;
  EXPECT_EQ(t.At(r.Right - 4, my), t.Color());
  const auto& drawn = t.g.Contents[{2, 3}];
  ASSERT_FALSE(drawn.empty());
  // The rectangle for the contents is the cell rectangle inset by the line width of 3 on every
  // side; back() is the one from the single Paint.
  EXPECT_EQ(drawn.back(), Rect(r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3));
}

TEST(BaseGridPaint, ActiveRowAndHoverRowColours) {
  Painted t;
  t.g.FocusCell(2, 2);
  t.g.SetActiveRowShow(true);
  t.g.SetActiveRowColor(clYellow);
  t.g.HoverRow = true;
  t.g.HoverRowColor = clAqua;
  // Setting the hover index directly paints the hover colour without any mouse movement.
  t.g.FHoverRowIdx = 3;
  t.Paint();
  auto inside = [&](int c, int r) {
    const TRect x = t.g.CellRect(c, r);
    return t.At(x.Left + 5, x.Top + 5);
  };
  // Every cell of the focused row takes the active row colour, except the focused cell and the
  // fixed column 0.
  EXPECT_EQ(inside(3, 2), clYellow);
  EXPECT_EQ(inside(5, 2), clYellow);
  EXPECT_NE(inside(2, 2), clYellow);  // the current cell keeps its selection look
  EXPECT_NE(inside(0, 2), clYellow);  // and the fixed cell its face
  EXPECT_EQ(inside(3, 3), clAqua);
  EXPECT_NE(inside(0, 3), clAqua);  // fixed cells are not in the hover cells
}

TEST(BaseGridPaint, CellGradientTopToBottomInItsOwnColours) {
  Painted t;
  t.g.SetColors(2, 3, clRed);
  t.g.SetColorsTo(2, 3, clBlue);
  t.Paint();
  const TRect r = t.g.CellRect(2, 3);
  const int mx = (r.Left + r.Right) / 2;
  EXPECT_EQ(t.At(mx, r.Top), clRed);
  const TColor low = t.At(mx, r.Bottom - 2);
  // The top row has exactly the Colors value, while the bottom only nears the ColorsTo value, so
  // the check allows a margin there.
  EXPECT_LT(GetRValue(low), 40);
  EXPECT_GT(GetBValue(low), 200);
}

TEST(BaseGridPaint, MergedRangeDrawnOncePerPass) {
  Painted t;
  // Column 2, row 1, spanning two columns and two rows, so cells (3,1), (2,2) and (3,2) are
  // covered by it.
  t.g.MergeCells(2, 1, 2, 2);
  t.Paint();
  EXPECT_EQ(t.g.Contents[std::make_pair(2, 1)].size(), 1u);
  for (auto covered : {std::make_pair(3, 1), std::make_pair(2, 2), std::make_pair(3, 2)})
    EXPECT_TRUE(t.g.Contents[covered].empty());
  // One rectangle spans the whole range and ends one pixel short of the right edge of cell (3,1).
  EXPECT_EQ(t.g.Contents[std::make_pair(2, 1)].back().Right, t.g.CellRect(3, 1).Right - 1);
  // The second paint adds exactly one rectangle: merging draws once per pass and does not stop
  // later passes.
  t.Paint();
  EXPECT_EQ(t.g.Contents[std::make_pair(2, 1)].size(), 2u);
}

TEST(BaseGridPaint, HiddenLastRowShowsOnlyTheGridColour) {
  Painted t;
  t.g.SetCells(2, 4, "WWW");
  // Row 4 is the last of the five rows; its text "WWW" must neither show in pixels nor reach
  // DrawCellContents.
  t.g.HideLastRow();
  t.Paint();
  const TRect r = t.g.CellRect(2, 4);
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) ASSERT_EQ(t.At(x, y), t.Color()) << x << "," << y;
  EXPECT_TRUE(t.g.Contents[std::make_pair(2, 4)].empty());
}

TEST(BaseGridPaint, PaintCellExtDrawsOnlyTheFrameInTheActiveRowColours) {
  Painted t;
  t.g.SetActiveRowColor(clYellow);
  t.g.SetCells(2, 2, "WWW");
  TBitmap out(40, 20);
  // Drawn on a separate 40 by 20 canvas in the selected state; both sample points are in the
  // active row colour.
  t.g.PaintCellExt(out.Canvas(), 2, 2, Rect(0, 0, 40, 20), TGridDrawState{gdSelected});
  EXPECT_EQ(out.Pixel(5, 5), clYellow);
  EXPECT_EQ(out.Pixel(30, 10), clYellow);
  // No call reached DrawCellContents, so the cell's text is not drawn.
  EXPECT_TRUE(t.g.Contents.empty());
}

}  // namespace
