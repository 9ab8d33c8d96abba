/*
 * Tests automatic sizing, mouse sizing, auto-numbering, swapping and stretching of columns and
 * rows in the extended string grid. MeasuredGrid replaces text measuring with a fixed 10 pixels a
 * character by 16 high, so expected widths are plain sums. For example, AutoSizeCol adds 8 to the
 * widest measured text. SizingGrid shows a 700 by 300 grid with column and row sizing on, and its
 * DragColumn drives the sizing through simulated mouse presses, moves and releases. Most tests
 * build their own grid, so no state carries from one test to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/grid_error.h"
#include "platform/ui/input_sim.h"

namespace {

// Text measures 10 pixels a character and 16 high, so that widths are exact.
class MeasuredGrid : public TExStringGrid {
 public:
  // The font and the unnamed and boolean arguments play no part: only the character count of
  // Cells(ACol, ARow) decides the width, so "abc" measures 30 by 16.
  TSize CalcCellTextSize(int ACol, int, int ARow, bool, bool) override {
    return {10 * int(Cells(ACol, ARow).size()), 16};
  }
};

}  // namespace

TEST(GridAutoSize, ColumnTakesWidestTextWithMarginsWithinLimits) {
  struct Case {
    int maxWidth, minWidth;
    bool growOnly;
    int before, padding, expected;
  };
  // A limit of 0 sets no limit. The cap applies after the margins (78 becomes 60), padding is
  // added after the 8-pixel margin (78 + 10), and grow-only keeps the larger of the old width and
  // the new one.
  const Case cases[] = {
      {0, 0, false, 64, 0, 78},    // 70 + 2 x 2 offset + 2 x (line + 1)
      {60, 0, false, 64, 0, 60},   // capped
      {0, 0, true, 100, 0, 100},   // grow only keeps a wider column
      {0, 0, true, 50, 0, 78},     // grow only widens
      {0, 0, false, 64, 10, 88},   // padding after measuring
      {0, 90, false, 64, 0, 90},   // raised to the minimum
      {90, 90, false, 64, 0, 78},  // equal limits do not limit
  };
  for (const Case& c : cases) {
    MeasuredGrid g;
    g.SetCells(2, 0, "title");
    // Row 4's 70 pixels beat the title's 50, so every case starts from a measure of 70.
    g.SetCells(2, 4, "1234567");  // 70 pixels
    g.MaxColWidth = c.maxWidth;
    g.MinColWidth = c.minWidth;
    g.SizeGrowOnly = c.growOnly;
    g.SetColWidths(2, c.before);
    g.AutoSizeCol(2, c.padding);
    EXPECT_EQ(g.ColWidths(2), c.expected)
        << c.maxWidth << " " << c.minWidth << " " << c.growOnly << " " << c.before;
  }
}

TEST(GridAutoSize, RowsMeasuredFollowColumnSizeRows) {
  MeasuredGrid g;  // 1 fixed row, 10 rows
  g.SetCells(1, 0, "ab");
  g.SetCells(1, 1, "abcd");
  g.SetCells(1, 2, "abcdefgh");
  // arFixed measures only the title row and the first normal row, so "abcd" (40) wins and row 2's
  // 80-pixel text is ignored; arNormal takes in row 9's 120.
  g.ColumnSize().SetRows(arFixed);  // the title and the first normal row
  g.AutoSizeCol(1);
  EXPECT_EQ(g.ColWidths(1), 40 + 8);
  g.ColumnSize().SetRows(arNormal);
  g.SetCells(1, 9, "abcdefghijkl");
  g.AutoSizeCol(1);
  EXPECT_EQ(g.ColWidths(1), 120 + 8);
}

TEST(GridAutoSize, MergedCellsAndUpdateEventShapeTheWidth) {
  MeasuredGrid g;
  g.SetCells(1, 3, "a very long merged text");
  // Merging makes cell (1, 3) two columns wide, so its long text is left out, and "abc" gives 30 +
  // 8 = 38.
  g.MergeCells(1, 3, 2, 1);
  g.SetCells(1, 5, "abc");
  g.AutoSizeCol(1);
  EXPECT_EQ(g.ColWidths(1), 38);  // the merged cell does not widen it
  // The handler receives the width the grid worked out and may change it; adding 5 turns 38 into
  // 43.
  g.OnUpdateColumnSize = [](TObject*, int, int& w) { w += 5; };
  g.AutoSizeCol(1);
  EXPECT_EQ(g.ColWidths(1), 43);
}

TEST(GridAutoSize, RealTextMeasureOfThePlainCell) {
  TExStringGrid g;
  g.SetCells(1, 2, "some text of a width");
  g.AutoSizeCol(1);
  // A canvas with the grid's font gives the reference sizes: one line is TextHeight("gh") high,
  // and three CR LF lines are three times that.
  TCanvas cv;
  cv.Font.Assign(g.Font);
  EXPECT_EQ(g.ColWidths(1), cv.TextWidth("some text of a width") + 8);
  EXPECT_EQ(g.GetCellTextSize(1, 2).cy, cv.TextHeight("gh"));
  g.SetMultilinecells(true);
  g.SetCells(1, 2, "a\r\nbb\r\nc");
  EXPECT_EQ(g.GetCellTextSize(1, 2).cy, 3 * cv.TextHeight("gh"));
  // Rows of a word-wrapping grid take the height of the text wrapped in the cell.
  g.SetCells(1, 3, "word");
  g.AutoSizeRow(3);
  const int one = g.RowHeights(3);
  g.SetColWidths(1, 40);
  g.SetCells(1, 3, "word word word");
  g.AutoSizeRow(3);
  // At 40 pixels wide, "word word word" wraps onto about three lines, so the row must grow by at
  // least two line heights. The 2-pixel allowance absorbs rounding in the margins.
  EXPECT_GE(g.RowHeights(3), one + 2 * cv.TextHeight("gh") - 2);
}

TEST(GridAutoSize, RowsGrowToTextAndCellsGrowBoth) {
  MeasuredGrid g;
  g.SetCells(2, 3, "x");
  g.SetRowHeights(3, 10);
  g.AutoSizeRow(3);
  // A 10-pixel row grows to the 16-pixel text plus 4 plus 2.
  EXPECT_EQ(g.RowHeights(3), 16 + 4 + 2);
  g.AddCheckBox(3, 4, true, false);
  g.AutoSizeRow(4);
  // A check box row is sized from DefaultRowHeight, not from any text, plus the same 6 pixels.
  EXPECT_EQ(g.RowHeights(4), g.DefaultRowHeight() + 4 + 2);
  g.SetCells(1, 6, "abcdefghij");  // 100 wide
  g.AutoSizeCells(false, 3, 4);
  // AutoSizeCells gives 100 + 3 + 2 = 105 here, a smaller margin than the 8 that AutoSizeCol adds.
  EXPECT_EQ(g.ColWidths(1), 100 + 3 + 2);
  EXPECT_EQ(g.RowHeights(6), 22);  // 16 + 4 + 2 stays under the present height
}

// With no border and no scroll bars, the client is the full 400 pixels, and widths of 100:100:200
// are scaled to fill it exactly. The tolerance of 3 allows for one grid line per column.
TEST(GridAutoSize, FitColumnsSpreadsTheWidthInProportion) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetFixedCols(0);
  g.SetBorderStyle(bsNone);
  g.SetScrollBars(sbNone);
  g.SetBounds(0, 0, 400, 300);
  g.SetColWidths(0, 100);
  g.SetColWidths(1, 100);
  g.SetColWidths(2, 200);
  g.AutoFitColumns(true);
  const int lines = 3;  // one per column
  EXPECT_EQ(g.ColWidths(0) + g.ColWidths(1) + g.ColWidths(2), 400);
  EXPECT_NEAR(g.ColWidths(2), 2 * g.ColWidths(0), lines);
  // SizeToCols then sets the control so that its client width equals the sum of the column widths.
  g.SizeToCols();
  EXPECT_EQ(g.ClientWidth(), 400);
}

TEST(GridAutoSize, SizeToCellsFitsTheClientToTheCells) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(2);
  g.SetDefaultColWidth(64);
  g.SizeToCells();
  // Three columns of 64 make 192, and the two rows come to 44; afterwards the scroll bar setting
  // reads sbBoth.
  EXPECT_EQ(g.ClientWidth(), 192);
  EXPECT_EQ(g.ClientHeight(), 44);
  EXPECT_EQ(g.ScrollBars(), sbBoth);
}

TEST(GridAutoNumber, NumbersByDirectionStartAndOffset) {
  struct Case {
    TSortDirection dir;
    int start, offset;
    const char* column;  // rows 1..5
  };
  // start leaves rows unnumbered from the top when ascending and from the bottom when descending.
  // Numbers still follow the row position: ascending with start 2 gives "-,-,3,4,5". offset is
  // added, so 0 becomes 10 and rows read 11 to 15.
  const Case cases[] = {
      {sdAscending, 0, 0, "1,2,3,4,5"},       {sdDescending, 0, 0, "5,4,3,2,1"},
      {sdAscending, 2, 0, "-,-,3,4,5"},       {sdDescending, 2, 0, "5,4,3,-,-"},
      {sdAscending, 0, 10, "11,12,13,14,15"},
  };
  for (const Case& c : cases) {
    TExStringGrid g;
    g.SetRowCount(6);
    for (int r = 1; r < 6; ++r) g.SetCells(0, r, "-");
    g.AutoNumberDirection = c.dir;
    g.AutoNumberStart = c.start;
    g.AutoNumberOffset = c.offset;
    g.AutoNumberCol(0);
    std::string got;
    for (int r = 1; r < 6; ++r) got += (r > 1 ? "," : "") + g.Cells(0, r);
    EXPECT_EQ(got, c.column);
  }
  TExStringGrid g;
  g.SetColCount(4);
  // AutoNumberRow numbers from column 1, so the fixed column 0 keeps its text.
  g.AutoNumberRow(2);
  EXPECT_EQ(g.Cells(1, 2) + g.Cells(2, 2) + g.Cells(3, 2), "123");
}

TEST(GridSwap, ColumnsCarryCellsWidthsAndTheSortColumn) {
  TExStringGrid g;
  g.SetCells(1, 2, "a");
  g.SetCells(3, 2, "c");
  g.SetColors(1, 2, clRed);
  g.SetColWidths(1, 30);
  g.SortSettings.Column = 1;
  // Cell text, cell colour and column width all move with the column, and SortSettings.Column is
  // redirected from 1 to 3. Swapping a column with itself changes nothing.
  g.SwapColumns(1, 3);
  EXPECT_EQ(g.Cells(3, 2), "a");
  EXPECT_EQ(g.Cells(1, 2), "c");
  EXPECT_EQ(g.Colors(3, 2), clRed);
  EXPECT_EQ(g.ColWidths(3), 30);
  EXPECT_EQ(g.SortSettings.Column, 3);
  g.SwapColumns(3, 3);
  EXPECT_EQ(g.Cells(3, 2), "a");
}

TEST(GridSwap, RowsKeepHiddenColumnsAndTheFooter) {
  TExStringGrid g;
  g.SetRowCount(5);
  g.SetCells(2, 1, "one");
  g.SetCells(2, 3, "three");
  g.SetCells(4, 1, "hidden one");
  g.HideColumn(4);
  g.FloatingFooter.Visible = true;
  g.SetCells(2, 4, "footer");
  g.SetRowHeights(1, 40);
  // The hidden column's cell moves with its row and shows at row 3 once unhidden. The footer text
  // in row 4 stays, and row 1's height of 40 moves to row 3.
  g.SwapRows(1, 3);
  EXPECT_EQ(g.Cells(2, 1), "three");
  EXPECT_EQ(g.Cells(2, 3), "one");
  EXPECT_EQ(g.Cells(4, 3), "hidden one");
  EXPECT_EQ(g.Cells(2, 4), "footer");
  EXPECT_EQ(g.RowHeights(3), 40);
  g.UnHideColumn(4);
  EXPECT_EQ(g.Cells(4, 3), "hidden one");
}

TEST(GridStretch, LastColumnFillsTheClient) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(3);
  g.SetDefaultColWidth(64);
  g.SetScrollBars(sbNone);
  // The control width is chosen so that the client is exactly 300 pixels, whatever the frame
  // takes.
  g.SetBounds(0, 0, 300 + g.Width() - g.ClientWidth(), 200);
  ASSERT_EQ(g.ClientWidth(), 300);
  g.ColumnSize().SetStretch(true);  // stretches at once
  // With three 64-pixel columns, the last one becomes 300 - 128 - 1 = 171; the 1 is taken for the
  // grid line.
  EXPECT_EQ(g.ColWidths(2), 171);
  g.SetColWidths(0, 100);  // a width change stretches again
  // Column 0 at 100 leaves 300 - 164 - 1 = 135. After resizing to a 400-pixel client, it is 235.
  EXPECT_EQ(g.ColWidths(2), 300 - 164 - 1);
  int resized = 0;
  g.OnGridResize = [&](TObject*) { ++resized; };
  g.SetVisible(true);  // a shown grid stretches when it is resized
  g.SetBounds(0, 0, 400 + g.Width() - g.ClientWidth(), 200);
  EXPECT_EQ(g.ColWidths(2), 400 - 164 - 1);
  EXPECT_GE(resized, 1);
}

// SynchWithGrid scales the widths recorded at the end of loading by the
// grid's new width; a column added since keeps its width.
TEST(GridStretch, SynchWithGridScalesTheRecordedWidths) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(3);
  g.SetDefaultColWidth(50);
  g.SetColWidths(1, 61);
  g.SetBounds(0, 0, 200, 100);
  g.InitOrigColSizes();
  g.SetColCount(4);
  g.SetColWidths(3, 40);
  g.ColumnSize().SetSynchWithGrid(true);
  g.SetVisible(true);
  g.SetBounds(0, 0, 400, 100);
  // Doubling the width doubles the recorded widths.
  EXPECT_EQ(g.ColWidths(0), 100);
  EXPECT_EQ(g.ColWidths(1), 122);
  EXPECT_EQ(g.ColWidths(2), 100);
  EXPECT_EQ(g.ColWidths(3), 40);
  g.SetBounds(0, 0, 300, 100);
  EXPECT_EQ(g.ColWidths(1), 91);  // 61 x 1.5, truncated
}

// The frame's thickness does not change the scaling: with a single border
// or none, the same widths come out of the same control widths.
TEST(GridStretch, SynchWithGridScalesAlikeWithAndWithoutTheFrame) {
  // Stepping to 301 and back to 300 must restore the recorded 128 and 130 exactly. At 450, a
  // factor of 1.5, they become 192 and 195.
  for (const TFormBorderStyle border : {bsSingle, bsNone}) {
    SCOPED_TRACE(border == bsSingle ? "single border" : "no border");
    TExStringGrid g;
    g.SetBorderStyle(border);
    g.SetScrollBars(sbNone);
    g.SetColCount(2);
    g.SetRowCount(2);
    g.SetColWidths(0, 128);
    g.SetColWidths(1, 130);
    g.SetBounds(0, 0, 300, 100);
    g.InitOrigColSizes();
    g.ColumnSize().SetSynchWithGrid(true);
    g.SetVisible(true);
    g.SetBounds(0, 0, 301, 100);
    g.SetBounds(0, 0, 300, 100);  // back to the recorded width
    EXPECT_EQ(g.ColWidths(0), 128);
    EXPECT_EQ(g.ColWidths(1), 130);
    g.SetBounds(0, 0, 450, 100);
    EXPECT_EQ(g.ColWidths(0), 192);
    EXPECT_EQ(g.ColWidths(1), 195);
  }
}

// -1 picks the last column, leaving ClientWidth - 3 x 64 - 1. Index 4 equals ColCount and raises
// std::runtime_error. The catch for EGridError is listed first, so the check fails if the grid's
// own exception type is thrown.
TEST(GridStretch, IndexOutOfRangeRaisesAndMinusOneIsTheLast) {
  TExStringGrid g;
  g.SetColCount(4);
  g.SetDefaultColWidth(64);
  g.ColumnSize().SetStretch(true);
  g.StretchColumnToClient(-1);
  int others = 3 * 64;
  EXPECT_EQ(g.ColWidths(3), g.ClientWidth() - others - 1);
  try {
    g.StretchColumnToClient(4);
    FAIL() << "no error";
  } catch (const EGridError&) {
    FAIL() << "the base exception is raised, not the grid's";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Stretch column index out of range");
  }
}

TEST(GridStretch, OtherColumnsWiderThanTheClientFallBackToDefault) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetDefaultColWidth(64);
  g.SetColWidths(0, 500);
  g.ColumnSize().SetStretch(true);
  // Column 0 at 500 already fills more than the client, so the stretched column falls back to
  // DefaultColWidth, 64.
  EXPECT_EQ(g.ColWidths(2), 64);
}

// AllColWidths and SetAllColWidths index all columns, hidden ones included. A width set on hidden
// column 3 is stored and appears on unhide, while setting column 1, before any hidden column, acts
// like SetColWidths.
TEST(GridStretch, AllColWidthsKeepsHiddenColumnsWidths) {
  TExStringGrid g;
  g.SetColWidths(3, 40);
  g.HideColumn(3);
  EXPECT_EQ(g.AllColWidths(3), 40);
  g.SetAllColWidths(3, 55);
  g.SetAllColWidths(1, 33);
  EXPECT_EQ(g.ColWidths(1), 33);
  g.UnHideColumn(3);
  EXPECT_EQ(g.ColWidths(3), 55);
}

namespace {

// A shown grid whose columns and rows the user may size with the mouse.
struct SizingGrid {
  // grid is declared before g, so g binds to an object that already exists; if the order were
  // swapped, g would refer to a null pointer.
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  SizingGrid() {
    g.SetDefaultColWidth(100);
    g.SetOptions(g.Options() + goColSizing + goRowSizing);
    g.SetBounds(0, 0, 700, 300);
    g.SetVisible(true);
    ProcessEvents();
  }
  // Drags the right border of title cell c by dx pixels.
  void DragColumn(int c, int dx) {
    // TBaseGrid::CellRect is called by its qualified name. The press is made at Right - 1, the
    // last pixel inside the title cell, where a press starts sizing. The move is made in two
    // steps, half the distance and then all of it.
    const TRect r = g.TBaseGrid::CellRect(c, 0);
    const int x = r.Right - 1, y = (r.Top + r.Bottom) / 2;
    SimMouseDown(&g, mbLeft, x, y);
    SimMouseMove(&g, x + dx / 2, y, ssLeft);
    SimMouseMove(&g, x + dx, y, ssLeft);
    SimMouseUp(&g, mbLeft, x + dx, y);
  }
};

}  // namespace

// With AllColumnSize on, dragging column 2 from 100 to 150 sets every normal column to 150, while
// fixed column 0 keeps 100. The end event fires once, with the dragged column.
TEST(GridMouseSizing, AllColumnSizeScalesTheOtherNormalColumnsOnce) {
  SizingGrid s;
  s.g.MouseActions().SetAllColumnSize(true);
  int ends = 0;
  s.g.OnEndColumnSize = [&](TObject*, int c) {
    EXPECT_EQ(c, 2);
    ++ends;
  };
  s.DragColumn(2, 50);
  EXPECT_EQ(s.g.ColWidths(2), 150);
  EXPECT_EQ(s.g.ColWidths(1), 150);
  EXPECT_EQ(s.g.ColWidths(4), 150);
  EXPECT_EQ(s.g.ColWidths(0), 100);  // fixed
  EXPECT_EQ(ends, 1);
}

// A press and release on the border without a move sizes nothing: no end
// event (the permission is still asked on the press).
TEST(GridMouseSizing, AClickOnTheBorderWithoutAMoveEndsNoSizing) {
  // A zero-pixel drag still asks OnColumnSize once, on the press, but fires no end event. A
  // 30-pixel drag afterwards fires one.
  SizingGrid s;
  int asks = 0, ends = 0;
  s.g.OnColumnSize = [&](TObject*, int, bool&) { ++asks; };
  s.g.OnEndColumnSize = [&](TObject*, int) { ++ends; };
  s.DragColumn(2, 0);
  EXPECT_EQ(s.g.ColWidths(2), 100);
  EXPECT_EQ(asks, 1);
  EXPECT_EQ(ends, 0);
  s.DragColumn(2, 30);
  EXPECT_EQ(ends, 1);
}

// The update handler overrides the dragged 150 with 80, and the end event still fires once. After
// that, OnColumnSize refusing column 3 keeps it at 100, while column 1 is allowed and reaches 140.
TEST(GridMouseSizing, UpdateEventCorrectsAndSizeEventsRefuse) {
  SizingGrid s;
  int ends = 0;
  s.g.OnEndColumnSize = [&](TObject*, int) { ++ends; };
  s.g.OnUpdateColumnSize = [](TObject*, int, int& w) { w = 80; };
  s.DragColumn(2, 50);
  EXPECT_EQ(s.g.ColWidths(2), 80);
  EXPECT_EQ(ends, 1);

  s.g.OnUpdateColumnSize = nullptr;
  s.g.OnColumnSize = [](TObject*, int c, bool& allow) { allow = c != 3; };
  s.DragColumn(3, 40);
  EXPECT_EQ(s.g.ColWidths(3), 100);
  s.DragColumn(1, 40);
  EXPECT_EQ(s.g.ColWidths(1), 140);
}

// Row 5 is refused and stays at 20. With AllRowSize on, dragging row 2 by 10 sets the normal rows
// to 30, and the end event reports row 2.
TEST(GridMouseSizing, RowsRefuseAndScaleLikeColumns) {
  SizingGrid s;
  s.g.SetDefaultRowHeight(20);
  auto dragRow = [&](int r, int dy) {
    const TRect rc = s.g.TBaseGrid::CellRect(0, r);
    const int x = (rc.Left + rc.Right) / 2, y = rc.Bottom - 1;
    SimMouseDown(&s.g, mbLeft, x, y);
    SimMouseMove(&s.g, x, y + dy, ssLeft);
    SimMouseUp(&s.g, mbLeft, x, y + dy);
  };
  s.g.OnRowSize = [](TObject*, int r, bool& allow) { allow = r != 5; };
  dragRow(5, 10);
  EXPECT_EQ(s.g.RowHeights(5), 20);
  int ended = -1;
  s.g.OnEndRowSize = [&](TObject*, int r) { ended = r; };
  s.g.MouseActions().SetAllRowSize(true);
  dragRow(2, 10);
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(s.g.RowHeights(2), 30);
  EXPECT_EQ(s.g.RowHeights(4), 30);
  EXPECT_EQ(s.g.RowHeights(0), 20);  // the fixed row keeps its height
}

TEST(GridAutoSize, SwitchingAutoSizeOnSizesTheNormalColumnsWithAMargin) {
  MeasuredGrid g;
  g.SetCells(2, 3, "abc");
  g.SetAutoSize(true);
  // Switching AutoSize on gives 30 measured + 8 + 10 = 48 for a normal column, while fixed column
  // 0 keeps 64.
  EXPECT_EQ(g.ColWidths(2), 30 + 8 + 10);
  EXPECT_EQ(g.ColWidths(0), 64);  // fixed columns keep theirs
}

// SortSwapRows swaps whole rows and moves SortRow with them, from 1 to 2. With SingleColumn set,
// it swaps only SortSettings.Column, so after the second call row 1 reads a2 and b1. Swaps counts
// both calls.
TEST(GridSwap, SortSwapCountsAndFollowsTheSortSettings) {
  TExStringGrid g;
  g.SetCells(1, 1, "a1");
  g.SetCells(2, 1, "b1");
  g.SetCells(1, 2, "a2");
  g.SetCells(2, 2, "b2");
  g.SortRow = 1;
  g.SortSwapRows(1, 2);
  EXPECT_EQ(g.Cells(1, 1) + g.Cells(2, 1), "a2b2");
  EXPECT_EQ(g.SortRow, 2);
  g.SortSettings.SingleColumn = true;
  g.SortSettings.Column = 2;
  g.SortSwapRows(1, 2);
  EXPECT_EQ(g.Cells(1, 1) + g.Cells(2, 1), "a2b1");
  EXPECT_EQ(g.Swaps, 2);
}
