// The framework string grid: cell store, counts, fixed parts and geometry.
#include <gtest/gtest.h>

#include "platform/grid/grid.h"

namespace {

TEST(StringGridStore, NeverWrittenCellReadsEmpty) {
  TStringGrid g;
  EXPECT_EQ(g.Cells(3, 4), "");
  EXPECT_EQ(g.Cells(1000, 100000), "");
  EXPECT_EQ(g.Objects(2, 2), nullptr);
}

TEST(StringGridStore, TextsBeyondTheCountsSurviveShrinkAndGrow) {
  TStringGrid g;
  g.SetRowCount(10);
  g.SetColCount(6);
  g.SetCells(5, 9, "last");
  int obj = 0;
  g.SetObjects(4, 8, &obj);
  g.SetRowCount(3);
  g.SetColCount(2);
  EXPECT_EQ(g.Cells(5, 9), "last");  // still readable beyond the counts
  g.SetRowCount(12);
  g.SetColCount(7);
  EXPECT_EQ(g.Cells(5, 9), "last");
  EXPECT_EQ(g.Objects(4, 8), &obj);
  EXPECT_EQ(g.Cells(6, 11), "");
  // Writing beyond the counts is kept too, and shows once the grid grows.
  g.SetCells(20, 30, "far");
  g.SetRowCount(40);
  g.SetColCount(25);
  EXPECT_EQ(g.Cells(20, 30), "far");
}

TEST(StringGridStore, RowsAndColsCopyTextsAndObjects) {
  TStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(4);
  int a = 1, b = 2;
  g.SetCells(0, 1, "x");
  g.SetCells(2, 1, "z");
  g.SetObjects(1, 1, &a);
  g.SetCells(1, 3, "old");
  g.SetObjects(0, 3, &b);
  g.SetRows(3, g.Rows(1));
  EXPECT_EQ(g.Cells(0, 3), "x");
  EXPECT_EQ(g.Cells(1, 3), "");  // the copy overwrites empty cells too
  EXPECT_EQ(g.Cells(2, 3), "z");
  EXPECT_EQ(g.Objects(1, 3), &a);
  EXPECT_EQ(g.Objects(0, 3), nullptr);
  EXPECT_EQ(g.Objects(1, 1), &a);  // nothing leaves the source

  g.CopyCol(2, 0);
  EXPECT_EQ(g.Cells(0, 1), "z");
  TGridLine col = g.Cols(0);
  ASSERT_EQ(col.Texts.size(), 4u);
  EXPECT_EQ(col.Texts[3], "z");
}

TEST(StringGridStore, DeleteRowMovesTheRowsBelowUp) {
  TStringGrid g;
  g.SetColCount(2);
  g.SetRowCount(5);
  for (int r = 0; r < 5; ++r) g.SetCells(1, r, "r" + std::to_string(r));
  g.DeleteRow(2);
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.Cells(1, 1), "r1");
  EXPECT_EQ(g.Cells(1, 2), "r3");
  EXPECT_EQ(g.Cells(1, 3), "r4");
  // The deleted row lies beyond the count now, as in every shrink.
  EXPECT_EQ(g.Cells(1, 4), "r2");
  // Deleting down to the fixed row takes the fixed count with it.
  for (int i = 0; i < 3; ++i) g.DeleteRow(1);
  EXPECT_EQ(g.RowCount(), 1);
  EXPECT_EQ(g.FixedRows(), 0);
  EXPECT_EQ(g.Cells(1, 0), "r0");
}

TEST(StringGridStore, MoveRowAndColumnShiftTheCellsBetween) {
  TStringGrid g;
  g.SetColCount(4);
  g.SetRowCount(4);
  for (int c = 0; c < 4; ++c) g.SetCells(c, 0, std::string(1, char('a' + c)));
  std::vector<std::pair<int, int>> moved;
  g.OnColumnMoved = [&](TCustomGrid*, int f, int t) { moved.push_back({f, t}); };
  g.MoveColumn(0, 2);
  EXPECT_EQ(g.Cells(0, 0) + g.Cells(1, 0) + g.Cells(2, 0) + g.Cells(3, 0), "bcad");
  g.MoveColumn(3, 1);
  EXPECT_EQ(g.Cells(0, 0) + g.Cells(1, 0) + g.Cells(2, 0) + g.Cells(3, 0), "bdca");
  EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{0, 2}, {3, 1}}));

  for (int r = 0; r < 4; ++r) g.SetCells(0, r, std::to_string(r));
  g.MoveRow(3, 1);
  EXPECT_EQ(g.Cells(0, 0) + g.Cells(0, 1) + g.Cells(0, 2) + g.Cells(0, 3), "0312");
}

// A hidden row takes its cells over and gives them back; cells past the
// count (a grid that shrank) stay at their row index either way.
TEST(StringGridStore, RowHandOversKeepCellsPastTheCount) {
  for (bool wider : {false, true}) {
    SCOPED_TRACE(wider ? "a row wider than the count" : "rows within the count");
    TGridCellStore s;
    int obj = 0;
    s.SetText(0, 1, "a");
    s.SetObject(1, 1, &obj);
    if (wider) s.SetText(3, 1, "past");
    TGridCellStore::Row cells = s.TakeRow(1, 2);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].first, "a");
    EXPECT_EQ(cells[1].second, &obj);
    EXPECT_EQ(s.Text(0, 1), "");
    EXPECT_EQ(s.Object(1, 1), nullptr);
    EXPECT_EQ(s.Text(3, 1), wider ? "past" : "");
    EXPECT_EQ(s.TakeRow(7, 2).size(), 2u);  // a row never written gives empty cells

    s.SetText(0, 4, "kept");
    s.MoveRowCells(4, 1, 2);
    EXPECT_EQ(s.Text(0, 1), "kept");
    EXPECT_EQ(s.Text(0, 4), "");
    EXPECT_EQ(s.Text(3, 1), wider ? "past" : "");
    EXPECT_EQ(s.Text(3, 4), "");

    s.PutRow(4, std::move(cells));
    EXPECT_EQ(s.Text(0, 4), "a");
    EXPECT_EQ(s.Object(1, 4), &obj);
    s.PutRow(1, TGridCellStore::Row(2));
    EXPECT_EQ(s.Text(0, 1), "");
    EXPECT_EQ(s.Text(3, 1), wider ? "past" : "");
  }
}

TEST(CustomGridCounts, DefaultsAndFixedCountsStayBelowTheCounts) {
  TStringGrid g;
  EXPECT_EQ(g.ColCount(), 5);
  EXPECT_EQ(g.RowCount(), 5);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.DefaultColWidth(), 64);
  EXPECT_EQ(g.DefaultRowHeight(), 24);

  EXPECT_THROW(g.SetFixedRows(5), EInvalidGridOperation);
  EXPECT_THROW(g.SetFixedCols(-1), EInvalidGridOperation);
  try {
    g.SetFixedRows(7);
  } catch (const EInvalidGridOperation& e) {
    EXPECT_STREQ(e.what(), "Fixed row count must be less than row count");
  }
  // A shrinking count pulls the fixed count under it.
  g.SetFixedRows(3);
  g.SetRowCount(2);
  EXPECT_EQ(g.FixedRows(), 1);
  g.SetRowCount(0);
  EXPECT_EQ(g.RowCount(), 1);
  EXPECT_EQ(g.FixedRows(), 0);
}

TEST(CustomGridCounts, SizeChangedHookGetsTheOldCounts) {
  struct Sized : TStringGrid {
    std::vector<std::pair<int, int>> calls;
    void SizeChanged(int oldCols, int oldRows) override { calls.push_back({oldCols, oldRows}); }
  } g;
  g.SetRowCount(8);
  g.SetColCount(3);
  g.SetRowCount(8);  // unchanged: no call
  EXPECT_EQ(g.calls, (std::vector<std::pair<int, int>>{{5, 5}, {5, 8}}));
}

TEST(CustomGridCounts, CurrentCellFollowsAShrinkingGrid) {
  TStringGrid g;
  g.SetRowCount(20);
  g.SetRow(15);
  EXPECT_EQ(g.Row(), 15);
  g.SetRowCount(10);
  EXPECT_EQ(g.Row(), 9);
  EXPECT_THROW(g.SetRow(10), EInvalidGridOperation);
}

TEST(CustomGridGeometry, WidthsHeightsAndCellRects) {
  TStringGrid g;
  g.SetBounds(0, 0, 400, 200);
  g.SetDefaultColWidth(50);
  g.SetDefaultRowHeight(20);
  g.SetColWidths(2, 80);
  EXPECT_EQ(g.ColWidths(2), 80);
  EXPECT_EQ(g.ColWidths(99), 50);  // beyond the count: the default
  EXPECT_THROW(g.SetColWidths(5, 10), EInvalidGridOperation);
  // One-pixel lines after every cell.
  EXPECT_EQ(g.CellRect(0, 0), Rect(0, 0, 50, 20));
  EXPECT_EQ(g.CellRect(2, 1), Rect(102, 21, 182, 41));
  g.SetGridLineWidth(0);
  EXPECT_EQ(g.CellRect(2, 1), Rect(100, 20, 180, 40));
  EXPECT_EQ(g.MouseCoord(105, 25), (TGridCoord{2, 1}));
  EXPECT_EQ(g.MouseCoord(399, 199), (TGridCoord{-1, -1}));  // right of the last column
  int c = 0, r = 0;
  g.MouseToCell(10, 5, c, r);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(r, 0);
}

TEST(CustomGridGeometry, ScrolledCellsAndVisibleCounts) {
  TStringGrid g;
  g.SetGridLineWidth(0);
  g.SetDefaultColWidth(50);
  g.SetDefaultRowHeight(20);
  g.SetColCount(4);
  g.SetRowCount(100);
  g.SetBounds(0, 0, 250, 100);  // vertical bar needed, all columns fit beside it
  int cw = g.ClientWidth();
  EXPECT_LT(cw, 250);
  EXPECT_EQ(g.ClientHeight(), 100);
  EXPECT_EQ(g.VisibleRowCount(), 4);  // 80 px below the fixed row
  g.SetTopRow(50);
  EXPECT_EQ(g.TopRow(), 50);
  EXPECT_EQ(g.CellRect(1, 50), Rect(50, 20, 100, 40));
  EXPECT_TRUE(g.CellRect(1, 10).IsEmpty());
  EXPECT_EQ(g.CellRect(1, 0), Rect(50, 0, 100, 20));  // the fixed row stays
  EXPECT_EQ(g.MouseCoord(60, 30), (TGridCoord{1, 50}));
  // Moving the current cell scrolls it into view.
  g.SetRow(99);
  EXPECT_EQ(g.TopRow(), 96);
  EXPECT_EQ(g.CellRect(1, 99).Bottom, 100);
  g.SetRow(3);
  EXPECT_EQ(g.TopRow(), 3);
}

}  // namespace
