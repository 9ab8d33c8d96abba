// The mouse as a person uses it on a shown grid: double-clicks, releases,
// moves and hover, the sizing hint, the wheel and panning.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_cursors.h"
#include "controls/grid/looks/html_hint_window.h"
#include "grid_input_support.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/popup_window.h"
#include "platform/ui/timer.h"

namespace {

// Five columns of 80 pixels, ten rows, a title row and a number column.
struct Table {
  // The grid is owned through the pointer, and g is only a shorter name for the same object, so
  // destroying a Table destroys its grid.
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  // Each cell double-click the grid reports as a cell event is added here, column first, e.g.
  // "1:0" for column 1 of the title row; border double-clicks that size a column must leave it
  // empty.
  std::vector<std::string> dbl;
  Table() {
    g.SetColCount(5);
    g.SetRowCount(10);
    g.SetDefaultColWidth(80);
    g.SetBounds(0, 0, 460, 260);
    // Column sizing is switched on so that title borders can be dragged and double-clicked; the
    // sizing tests below rely on it.
    g.SetOptions(g.Options() + goColSizing);
    for (int r = 1; r < 10; ++r) g.SetCells(1, r, "value " + std::to_string(r));
    // Row 4 of column 1 gets the widest text, so sizing column 1 to its content must make it wider
    // than the 80 pixel default.
    g.SetCells(1, 4, "a rather long text in this cell");
    // The handler writes its third parameter before its second; the tests expect "2:3" for a
    // double-click on column 2, row 3.
    g.OnDblClickCell = [this](TObject*, int r, int c) {
      dbl.push_back(std::to_string(c) + ":" + std::to_string(r));
    };
    ShowFocused(g);
  }
  // The centre of a cell, by integer halving of its rectangle: a cell spanning x 80 to 160 gives x
  // 120.
  TPoint Mid(int c, int r) const {
    const TRect rc = g.CellRect(c, r);
    return TPoint{(rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2};
  }
};

}  // namespace

TEST(GridPointer, TitleBorderDoubleClickSizesOnlyWithinThreePixels) {
  struct Case {
    int fromRight;
    bool sized;
  };
  // The border grip reaches three pixels left of a title cell's right edge: at 3 and 1 pixels the
  // column is sized, at 4 the double-click falls on the cell and is reported as "1:0" with the
  // width left at 80.
  for (const Case k : {Case{3, true}, Case{4, false}, Case{1, true}}) {
    Table t;
    const TRect title = t.g.CellRect(1, 0);
    const int y = (title.Top + title.Bottom) / 2;
    SimDblClick(&t.g, title.Right - k.fromRight, y);
    if (k.sized) {
      EXPECT_GT(t.g.ColWidths(1), 80) << k.fromRight;  // the long text's width
      EXPECT_TRUE(t.dbl.empty()) << k.fromRight;
    } else {
      EXPECT_EQ(t.g.ColWidths(1), 80) << k.fromRight;
      EXPECT_EQ(t.dbl, std::vector<std::string>{"1:0"});
    }
  }
}

TEST(GridPointer, BorderDoubleClickEdgeCases) {
  {
    // Refused sizing: nothing sized, no end event, no OnDblClickCell.
    Table t;
    int ends = 0;
    // Setting allow to false refuses the sizing, so neither the width nor the end event nor a cell
    // double-click may follow.
    t.g.OnColumnSize = [](TObject*, int, bool& allow) { allow = false; };
    t.g.OnEndColumnSize = [&](TObject*, int) { ++ends; };
    const TRect title = t.g.CellRect(1, 0);
    SimDblClick(&t.g, title.Right - 2, title.Top + 5);
    EXPECT_EQ(t.g.ColWidths(1), 80);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(t.dbl.empty());
  }
  {
    // The left border of the first normal column sizes nothing, and its
    // release neither sorts nor clicks.
    Table t;
    t.g.SortSettings.Show = true;
    int clicks = 0;
    t.g.OnClickSort = [&](TObject*, int) { ++clicks; };
    const TRect title = t.g.CellRect(1, 0);
    // One pixel right of column 1's left edge is the border shared with the number column; neither
    // column 0 is sized nor a sort click raised.
    SimDblClick(&t.g, title.Left + 1, title.Top + 5);
    EXPECT_EQ(t.g.ColWidths(0), 80);
    EXPECT_EQ(clicks, 0);
  }
  {
    // Right of the last column, near its border: the last column is sized.
    Table t;
    t.g.SetCells(4, 2, "a long text for the last column");
    // Narrowing column 4 to 40 puts its right edge well inside the 460 pixel grid, so a point 2
    // pixels past it is still on the control and within the grip.
    t.g.SetColWidths(4, 40);
    const TRect last = t.g.CellRect(4, 0);
    SimDblClick(&t.g, last.Right + 2, last.Top + 5);
    EXPECT_GT(t.g.ColWidths(4), 40);
  }
}

TEST(GridPointer, DoubleClickOnADataCellReportsItAndEditsWhenAsked) {
  Table t;
  // With edit on double-click only, the double-click both reports the cell and opens the in-place
  // editor.
  t.g.MouseActions().SetEditOnDblClickOnly(true);
  const TPoint p = t.Mid(2, 3);
  SimDblClick(&t.g, p.X, p.Y);
  EXPECT_EQ(t.dbl, std::vector<std::string>{"2:3"});
  ASSERT_NE(t.g.InplaceEditor(), nullptr);
  EXPECT_TRUE(t.g.InplaceEditor()->Visible());
}

TEST(GridPointer, SortClicksCycleAscendingDescendingUnsorted) {
  Table t;
  t.g.SortSettings.Show = true;
  t.g.SortSettings.UndoSort = true;
  // The starting order is neither sorted nor reversed, so the third click's result can only be
  // this order brought back by UndoSort.
  const std::vector<std::string> start = {"b", "c", "a", "e", "d", "f", "h", "g", "i"};
  for (int r = 1; r < 10; ++r) t.g.SetCells(2, r, start[size_t(r - 1)]);
  auto column = [&] {
    std::string s;
    for (int r = 1; r < 10; ++r) s += t.g.Cells(2, r);
    return s;
  };
  // Clicks apart from each other, so that none of them makes a double-click.
  const TPoint p = t.Mid(2, 0);
  // The three clicks land 20 pixels apart on the same title cell: the first sorts ascending, the
  // second descending, the third undoes the sort and clears SortSettings.Column to -1.
  SimClick(&t.g, p.X - 20, p.Y);
  EXPECT_EQ(column(), "abcdefghi");
  SimClick(&t.g, p.X, p.Y);
  EXPECT_EQ(column(), "ihgfedcba");
  SimClick(&t.g, p.X + 20, p.Y);
  EXPECT_EQ(column(), "bcaedfhgi");
  EXPECT_EQ(t.g.SortSettings.Column, -1);
}

TEST(GridPointer, SizingAColumnReportsItsWidthInTheSizingHint) {
  Table t;
  t.g.HintShowSizing = true;
  std::vector<int> sizes;
  // Column and width share one int as column * 1000 + width; 1100 reads as column 1 at 100 pixels.
  t.g.OnColumnSizing = [&](TObject*, int c, int w) { sizes.push_back(c * 1000 + w); };
  const TRect title = t.g.CellRect(1, 0);
  const int y = (title.Top + title.Bottom) / 2;
  // Pressing 1 pixel inside the right border and moving 20 pixels right widens column 1 from 80 to
  // 100, the width the hint and the final ColWidths must show.
  SimMouseDown(&t.g, mbLeft, title.Right - 1, y);
  SimMouseMove(&t.g, title.Right + 19, y, ssLeft);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back(), 1000 + 100);
  THintWindow* hint = t.g.SizingHintWindow();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->Caption(), "cw=<b>100</b>");
  EXPECT_TRUE(hint->Visible());
  // The sizing hint is a topmost popup that does not take the focus, so the drag keeps going to
  // the grid.
  EXPECT_TRUE(IsPopupWindow(hint));
  EXPECT_FALSE(PopupTakesFocus(hint));
  EXPECT_TRUE(PopupTopmost(hint));
  SimMouseUp(&t.g, mbLeft, title.Right + 19, y);
  EXPECT_FALSE(hint->Visible());
  EXPECT_EQ(t.g.ColWidths(1), 100);
}

TEST(GridPointer, HoverRowsFixedCellsAndCellButtons) {
  Table t;
  t.g.HoverRow = true;
  t.g.HoverRowColor = clYellow;
  t.g.SetHoverFixedCells(TExStringGrid::hfAll);
  TPoint p = t.Mid(2, 3);
  SimMouseMove(&t.g, p.X, p.Y);
  // FHoverRowIdx follows the row under the pointer as it moves from row 3 to row 4.
  EXPECT_EQ(t.g.FHoverRowIdx, 3);
  p = t.Mid(2, 4);
  SimMouseMove(&t.g, p.X, p.Y);
  EXPECT_EQ(t.g.FHoverRowIdx, 4);
  TBitmap shot;
  t.g.PaintTo(shot);
  const TPoint q = t.Mid(3, 4);
  // Column 3 of the hovered row is painted in the hover colour too, so the whole row is
  // highlighted, not only the cell under the pointer.
  EXPECT_EQ(shot.Pixel(q.X, q.Y + 6), clYellow);
  p = t.Mid(2, 0);
  SimMouseMove(&t.g, p.X, p.Y);
  EXPECT_EQ(t.g.HoverFixedCell(), (TGridCoord{2, 0}));
  // Leaving the control clears both the hover row (-1) and the hovered fixed cell ({-1, -1}).
  SimMouseLeave(&t.g);
  EXPECT_EQ(t.g.FHoverRowIdx, -1);
  EXPECT_EQ(t.g.HoverFixedCell(), (TGridCoord{-1, -1}));

  // A 30 by 16 button anchored top left; the point 2 pixels inside its graphic rectangle is on the
  // button, while the centre of column 1 is not.
  t.g.AddButton(3, 5, 30, 16, "go", haLeft, vaTop);
  const TRect br = t.g.GetCellGraphicRect(3, 5);
  SimMouseMove(&t.g, br.Left + 2, br.Top + 2);
  EXPECT_EQ(t.g.HoverButton(), (TGridCoord{3, 5}));
  p = t.Mid(1, 5);
  SimMouseMove(&t.g, p.X, p.Y);
  EXPECT_EQ(t.g.HoverButton(), (TGridCoord{-1, -1}));
}

TEST(GridPointer, OneWheelNotchMovesTheCurrentRowByTheWheelLines) {
  Table t;
  // Three lines per notch with one footer row leaves rows 1 to 8 as normal rows.
  t.g.SetWheelLines(3);
  t.g.SetFixedFooters(1);
  int events = 0;
  t.g.OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool&) { ++events; };
  const TPoint p = t.Mid(2, 2);
  struct Step {
    int delta, row;
  };
  // Rows 1 to 8 are normal rows (row 9 is the footer).
  for (const Step s : {Step{-120, 4}, Step{-120, 7}, Step{-120, 8}, Step{-120, 8}, Step{120, 5}, Step{120, 2},
                       Step{120, 1}}) {
    SimWheel(&t.g, s.delta, p.X, p.Y);
    EXPECT_EQ(t.g.Row(), s.row) << s.delta;
  }
  EXPECT_EQ(events, 0);  // no increment and no disjunct rows: no wheel event
  // With a wheel increment of 1 a notch moves one row, from 1 to 2, and raises the wheel-down
  // event once.
  t.g.MouseActions().SetWheelIncrement(1);
  SimWheel(&t.g, -120, p.X, p.Y);
  EXPECT_EQ(t.g.Row(), 2);
  EXPECT_EQ(events, 1);
}

TEST(GridPointer, WheelIsIgnoredWhereItShouldBe) {
  Table t;
  t.g.SetWheelLines(3);
  // With the wheel disabled a plain notch leaves row 1 current, but Ctrl with the wheel still
  // zooms by the three wheel lines.
  t.g.EnableWheel = false;
  const TPoint p = t.Mid(2, 2);
  SimWheel(&t.g, -120, p.X, p.Y);
  EXPECT_EQ(t.g.Row(), 1);
  SimWheel(&t.g, -120, p.X, p.Y, ssCtrl);  // Ctrl still zooms
  EXPECT_EQ(t.g.ZoomFactor(), 3);

  t.g.EnableWheel = true;
  // In scroll mode a notch moves the top row by three and keeps the current row; 40 rows give room
  // to scroll, and four notches up stop at top row 1.
  t.g.MouseActions().SetWheelAction(waScroll);
  t.g.SetRowCount(40);
  SimWheel(&t.g, -120, p.X, p.Y);
  EXPECT_EQ(t.g.Row(), 1);
  EXPECT_EQ(t.g.TopRow(), 4);
  for (int i = 0; i < 4; ++i) SimWheel(&t.g, 120, p.X, p.Y);
  EXPECT_EQ(t.g.TopRow(), 1);
}

TEST(GridPointer, CtrlWheelZoomsWithinItsLimits) {
  Table t;
  t.g.SetWheelLines(3);
  const TPoint p = t.Mid(2, 2);
  SimWheel(&t.g, -120, p.X, p.Y, ssCtrl);
  EXPECT_EQ(t.g.ZoomFactor(), 3);
  // Zoom adds its step to the factor, 3 + 6 = 9.
  t.g.Zoom(6);
  EXPECT_EQ(t.g.ZoomFactor(), 9);
  SimWheel(&t.g, -120, p.X, p.Y, ssCtrl);  // 12 would pass 10: refused whole
  EXPECT_EQ(t.g.ZoomFactor(), 9);
  // The factor is kept within -10 to 10: 9 - 20 = -11 is refused whole, 9 - 19 = -10 is taken.
  t.g.Zoom(-20);
  EXPECT_EQ(t.g.ZoomFactor(), 9);
  t.g.Zoom(-19);
  EXPECT_EQ(t.g.ZoomFactor(), -10);

  // Sizes change by the step; a column that would vanish keeps its width.
  Table z;
  z.g.SetColWidths(2, 2);
  z.g.SetColWidths(3, 0);
  // Zooming by -3 shrinks sizes by 3 pixels, column 1 from 80 to 77 and row 1 to 19, while the 2
  // and 0 pixel columns keep their widths.
  z.g.Zoom(-3);
  EXPECT_EQ(z.g.ZoomFactor(), -3);
  EXPECT_EQ(z.g.ColWidths(1), 77);
  EXPECT_EQ(z.g.ColWidths(2), 2);
  EXPECT_EQ(z.g.ColWidths(3), 0);
  EXPECT_EQ(z.g.RowHeights(1), 19);
}

TEST(GridPointer, MiddleButtonPanningHasADeadZone) {
  // Advance fires the faked timers, so the pan timer ticks only when the test says so.
  plat::FakeTimers clock;  // the pan timer's ticks
  Table t;
  t.g.SetShowHint(false);
  const TPoint p = t.Mid(2, 2);
  // A middle press and release at one point starts panning without a held button, and hints are
  // switched off meanwhile.
  SimMouseDown(&t.g, mbMiddle, p.X, p.Y);
  SimMouseUp(&t.g, mbMiddle, p.X, p.Y);
  ASSERT_TRUE(t.g.Panning());
  EXPECT_FALSE(t.g.ShowHint());
  // A move of 4 by 3 pixels stays inside the dead zone: one tick later neither row nor column has
  // moved and the pan cursor is unchanged.
  SimMouseMove(&t.g, p.X + 4, p.Y + 3);
  clock.Advance(40);
  EXPECT_EQ(t.g.Row(), 1);
  EXPECT_EQ(t.g.Col(), 1);
  EXPECT_EQ(t.g.PanCursor(), 8000);
  SimMouseMove(&t.g, p.X + 20, p.Y + 6);  // sideways is ignored when panning vertically
  clock.Advance(40);
  EXPECT_GT(t.g.Row(), 1);
  EXPECT_EQ(t.g.Col(), 1);
  EXPECT_EQ(t.g.PanCursor(), 8001);
  // A left click ends the panning and turns hints back on, although they were switched off before
  // the pan.
  SimMouseDown(&t.g, mbLeft, p.X + 20, p.Y + 6);
  SimMouseUp(&t.g, mbLeft, p.X + 20, p.Y + 6);
  EXPECT_FALSE(t.g.Panning());
  EXPECT_TRUE(t.g.ShowHint());  // hints come back on after a pan

  // A grid of fixed rows only does not pan.
  Table f;
  // With one row kept as a fixed row there is nothing to pan, so the middle press starts no
  // panning.
  f.g.SetRowCount(1);
  f.g.FixedRowAlways = true;
  SimMouseDown(&f.g, mbMiddle, 20, 5);
  EXPECT_FALSE(f.g.Panning());
}

TEST(GridPointer, PanningShowsItsCursorsAndTheMark) {
  plat::FakeTimers clock;  // the pan timer's ticks
  Table t;
  t.g.SetRowCount(40);
  const TPoint p = t.Mid(2, 3);
  // Each call repaints the grid and reads a pixel relative to the pan's starting point, so the
  // mark is seen only while it is drawn.
  auto pixel = [&](int dx, int dy) {
    TBitmap b;
    t.g.PaintTo(b);
    return b.Pixel(p.X + dx, p.Y + dy);
  };
  // Kept to show that the mark is erased, this pixel back to the cell's own colour, once panning
  // ends.
  const TColor cellBefore = pixel(13, 13);
  SimMouseDown(&t.g, mbMiddle, p.X, p.Y);
  SimMouseUp(&t.g, mbMiddle, p.X, p.Y);
  ASSERT_TRUE(t.g.Panning());
  EXPECT_EQ(t.g.Cursor(), GridCursor(kPanCursorNeutral));
  // The mark's dot and its up arrow; no sideways arrow when panning vertically.
  EXPECT_EQ(pixel(kPanMarkSize / 2, kPanMarkSize / 2), clBlack);
  EXPECT_EQ(pixel(kPanMarkSize / 2, 6), clBlack);
  EXPECT_EQ(pixel(6, kPanMarkSize / 2), clWhite);
  SimMouseMove(&t.g, p.X, p.Y - 20);
  clock.Advance(40);
  EXPECT_EQ(t.g.PanCursor(), 8004);
  EXPECT_EQ(t.g.Cursor(), GridCursor(8004));
  SimMouseMove(&t.g, p.X, p.Y + 20);
  clock.Advance(40);
  EXPECT_EQ(t.g.Cursor(), GridCursor(8001));
  // Both ways: the diagonals have cursors of their own, and the mark shows sideways arrows.
  SimKey(&t.g, VK_SHIFT);
  ASSERT_FALSE(t.g.Panning());
  EXPECT_EQ(t.g.Cursor(), crDefault);
  EXPECT_EQ(pixel(13, 13), cellBefore);
  // Panning both ways starts on the middle press alone; the diagonal moves get their own cursors,
  // and a second middle press ends the pan.
  t.g.IntelliPan = TExStringGrid::ipBoth;
  SimMouseDown(&t.g, mbMiddle, p.X, p.Y);
  EXPECT_EQ(pixel(6, kPanMarkSize / 2), clBlack);
  SimMouseMove(&t.g, p.X - 20, p.Y - 20);
  clock.Advance(40);
  EXPECT_EQ(t.g.Cursor(), GridCursor(8006));
  SimMouseMove(&t.g, p.X + 20, p.Y + 20);
  clock.Advance(40);
  EXPECT_EQ(t.g.Cursor(), GridCursor(8007));
  SimMouseDown(&t.g, mbMiddle, p.X, p.Y);
  EXPECT_FALSE(t.g.Panning());
}

TEST(GridPointer, CellSelectorModePicksACellWithItsCursor) {
  // The override records the cells picked in selector mode instead of letting them be selected.
  struct PickGrid : TExStringGrid {
    std::vector<std::string> picked;
    void DoCellSelectorClick(int c, int r) override { picked.push_back(std::to_string(c) + ":" + std::to_string(r)); }
  };
  auto pg = std::make_unique<PickGrid>();
  TExStringGrid& g = *pg;
  g.SetColCount(5);
  g.SetRowCount(10);
  g.SetBounds(0, 0, 460, 260);
  ShowFocused(g);
  g.SetCellSelectorMode(true);
  const TRect rc = g.CellRect(3, 4);
  const TPoint p{(rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2};
  SimMouseMove(&g, p.X, p.Y);
  EXPECT_EQ(g.SelectModeCursor(), kCellSelectorCursor);
  EXPECT_EQ(g.ShownCursor(), GridCursor(kCellSelectorCursor));
  // In selector mode the click picks cell 3:4 but leaves the current cell at 1:1.
  SimClick(&g, p.X, p.Y);
  EXPECT_EQ(pg->picked, std::vector<std::string>{"3:4"});
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 1);
  // Out of the mode the press selects again (another cell: no double click).
  g.SetCellSelectorMode(false);
  // Another cell is used so that this click is not taken as a double-click with the one in
  // selector mode.
  const TRect other = g.CellRect(2, 7);
  const TPoint q{(other.Left + other.Right) / 2, (other.Top + other.Bottom) / 2};
  SimMouseMove(&g, q.X, q.Y);
  EXPECT_EQ(g.SelectModeCursor(), 0);
  SimClick(&g, q.X, q.Y);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.Row(), 7);
  EXPECT_EQ(pg->picked.size(), 1u);
}

TEST(GridPointer, RightClickSelectsWhenAskedAndAlwaysReports) {
  Table t;
  std::vector<std::string> right;
  // Every right press is reported, column first, whether or not it selects.
  t.g.OnRightClickCell = [&](TObject*, int r, int c) {
    right.push_back(std::to_string(c) + ":" + std::to_string(r));
  };
  TPoint p = t.Mid(3, 5);
  // By default a right click does not move the current row.
  SimMouseDown(&t.g, mbRight, p.X, p.Y);
  SimMouseUp(&t.g, mbRight, p.X, p.Y);
  EXPECT_EQ(t.g.Row(), 1);
  t.g.MouseActions().SetSelectOnRightClick(true);
  SimMouseDown(&t.g, mbRight, p.X, p.Y);
  SimMouseUp(&t.g, mbRight, p.X, p.Y);
  EXPECT_EQ(t.g.Row(), 5);
  EXPECT_EQ(t.g.Col(), 3);
  // A press outside the cells is reported as "-1:-1" without a release.
  SimMouseDown(&t.g, mbRight, 455, 255);  // outside the cells
  EXPECT_EQ(right, (std::vector<std::string>{"3:5", "3:5", "-1:-1"}));
}
