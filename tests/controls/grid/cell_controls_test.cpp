/*
 * Tests that controls attached to grid cells follow their cells. A control is placed over its cell
 * while the cell is on view and hidden while it is scrolled off, in a hidden column or hidden row.
 * Scrolling, column sizing, hiding and row insertion each move it with its cell. ControlGrid
 * builds a 6x30 grid with 60-pixel columns in a 300x200 area, holding one panel at column 2 row 3,
 * on view at the start, and one at column 3 row 20, below view. The in-cell scroll bar is checked
 * the same way.
 */
#include <gtest/gtest.h>

#include <memory>

#include "controls/grid/ex_string_grid.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/input_sim.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

struct ControlGrid {
  // The grid is held by the unique_ptr; the panels are created with the grid passed to their
  // constructor and are never deleted here.
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  TPanel* near = nullptr;
  TPanel* far = nullptr;
  ControlGrid() {
    g.SetColCount(6);
    g.SetRowCount(30);
    g.SetDefaultColWidth(60);
    g.SetBounds(0, 0, 300, 200);
    near = new TPanel(&g);
    far = new TPanel(&g);
    g.SetCellControls(2, 3, near);
    g.SetCellControls(3, 20, far);
    ShowFocused(g);
    // Places the attached controls once after the grid is shown, so the tests start from controls
    // already on their cells.
    g.CellControlsUpdate(false);
  }
  // The control covers its cell and the cell's left and top grid line.
  bool OnCell(const TControl* c, int col, int row) const {
    const TRect r = g.CellRect(col, row);
    // One pixel left and up of the cell rect, and one wider and taller, so that the control also
    // covers the grid line.
    return c->Visible() && c->Left() == r.Left - 1 && c->Top() == r.Top - 1 &&
           c->Width() == r.Right - r.Left + 1 && c->Height() == r.Bottom - r.Top + 1;
  }
};

}  // namespace

TEST(CellControls, FollowScrollingByKeysAndComeBackOnTheirCells) {
  ControlGrid t;
  TExStringGrid& g = t.g;
  EXPECT_TRUE(t.OnCell(t.near, 2, 3));
  EXPECT_FALSE(t.far->Visible());
  ClickCell(g, 2, 3);
  // Moves down one row at a time until row 20 is current; the cap of 40 stops a grid that never
  // gets there.
  for (int i = 0; i < 40 && g.Row() < 20; ++i) SimKey(&g, VK_DOWN);
  ASSERT_GT(g.TopRow(), 3);
  EXPECT_FALSE(t.near->Visible());
  EXPECT_TRUE(t.OnCell(t.far, 3, 20));
  // Ctrl+Home, then Up keys until the top row is 1 again, so row 3 comes back on view.
  SimKey(&g, VK_HOME, ssCtrl);
  for (int i = 0; i < 30 && g.TopRow() > 1; ++i) SimKey(&g, VK_UP);
  EXPECT_TRUE(t.OnCell(t.near, 2, 3));
  EXPECT_FALSE(t.far->Visible());
}

TEST(CellControls, FollowAColumnSizedWithTheMouse) {
  ControlGrid t;
  TExStringGrid& g = t.g;
  g.SetOptions(g.Options() + goColSizing);
  const TRect before = g.CellRect(2, 3);
  // Drag the right border of column 1 in the title row 20 pixels to the right.
  const int x = g.CellRect(1, 0).Right - 1, y = g.CellRect(1, 0).Top + 5;
  SimMouseDown(&g, mbLeft, x, y);
  SimMouseMove(&g, x + 10, y, ssLeft);
  SimMouseMove(&g, x + 20, y, ssLeft);
  SimMouseUp(&g, mbLeft, x + 20, y);
  ASSERT_EQ(g.ColWidths(1), 80);
  EXPECT_EQ(t.near->Left(), before.Left - 1 + 20);
  EXPECT_TRUE(t.OnCell(t.near, 2, 3));
  g.SetColWidths(2, 30);
  EXPECT_TRUE(t.OnCell(t.near, 2, 3));
}

TEST(CellControls, StayInvisibleInHiddenColumnsAndRows) {
  ControlGrid t;
  TExStringGrid& g = t.g;
  g.HideColumn(1);
  // Column 2 is displayed at 1 now; its control follows.
  EXPECT_TRUE(t.OnCell(t.near, 1, 3));
  g.HideColumn(2);
  EXPECT_FALSE(t.near->Visible());
  g.SetTopRow(1);
  g.CellControlsUpdate(false);
  // A control in a hidden column stays hidden even after a scroll and an update.
  EXPECT_FALSE(t.near->Visible());
  g.UnHideColumnsAll();
  EXPECT_TRUE(t.OnCell(t.near, 2, 3));
  g.HideRow(3);
  EXPECT_FALSE(t.near->Visible());
  g.UnHideRow(3);
  EXPECT_TRUE(t.OnCell(t.near, 2, 3));
  // Rows inserted above move it down with its cell.
  g.InsertRows(1, 2);
  EXPECT_TRUE(t.OnCell(t.near, 2, 5));
}

TEST(CellControls, OnlyARebuiltListPlacesControlsAddedToCellsDirectly) {
  ControlGrid t;
  TExStringGrid& g = t.g;
  auto* late = new TPanel(&g);
  late->SetBounds(0, 0, 5, 5);
  // A control written straight into the cell's properties is not in the list that
  // CellControlsUpdate(false) works from, so the 5-pixel panel keeps its size until
  // CellControlsUpdate(true) rebuilds the list.
  g.GetCellProperties(4, 2)->Control = late;
  g.CellControlsUpdate(false);
  EXPECT_EQ(late->Width(), 5);
  g.CellControlsUpdate(true);
  EXPECT_TRUE(t.OnCell(late, 4, 2));
  EXPECT_TRUE(t.OnCell(t.near, 2, 3));
}

TEST(CellControls, InCellScrollBarSitsOnTheCurrentCellAndFoldsAwayWhenScrolledOff) {
  ControlGrid t;
  TExStringGrid& g = t.g;
  // The mouse over a cell with a scroll bar puts the bar there.
  g.AddScrollBar(2, 2, false);
  g.SetScrollProp(2, 2, {10, 100});
  const TRect r = g.CellRect(2, 2);
  // Moving the mouse over a cell with a scroll bar is what puts CellScrollBar on that cell.
  SimMouseMove(&g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  ASSERT_NE(g.CellScrollBar(), nullptr);
  const TControl& bar = *g.CellScrollBar();
  ClickCell(g, 2, 2);
  g.CellControlsUpdate(false);
  // The bar takes the rightmost 17 pixels of the cell and its full height.
  EXPECT_EQ(bar.Left(), r.Right - 17);
  EXPECT_EQ(bar.Top(), r.Top);
  EXPECT_EQ(bar.Height(), r.Bottom - r.Top);
  // With row 2 scrolled off, the bar is folded to height 0.
  g.SetTopRow(10);
  EXPECT_EQ(bar.Height(), 0);
}
