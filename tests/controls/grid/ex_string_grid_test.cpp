/*
 * Exercises TExStringGrid's cell store and row and column bookkeeping. It covers defaults and the
 * display-text hook, and texts kept past the row count. It also covers lazily made property
 * records, merging, and hidden columns and rows with their real and displayed index maps. Row
 * moves, several selection modes, the floating footer, Assign, Loaded and fixed-count requests are
 * tested too. fill writes each cell's own coordinates as its text, so after hiding, moving or
 * swapping, the text shows which stored cell sits at a position.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <memory>
#include <stdexcept>

#include "controls/grid/column_grid.h"
#include "controls/grid/ex_string_grid.h"
#include "platform/ui/input_sim.h"

namespace {

// A grid of `cols` columns and `rows` rows whose normal cells read "c,r".
void fill(TExStringGrid& g, int cols, int rows) {
  g.SetColCount(cols);
  g.SetRowCount(rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) g.SetCells(c, r, std::to_string(c) + "," + std::to_string(r));
}

}  // namespace

TEST(ExStringGrid, NewGridDefaults) {
  TExStringGrid g;
  EXPECT_EQ(g.RowCount(), 10);
  EXPECT_EQ(g.ColCount(), 5);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.DefaultRowHeight(), 22);
  EXPECT_EQ(g.FixedRowHeight(), 22);
  EXPECT_EQ(g.CheckTrue, "Y");
  EXPECT_EQ(g.CheckFalse, "N");
  EXPECT_EQ(g.FloatFormat(), "%.2f");
  EXPECT_EQ(g.FilterDropDownClear, "(All)");
  EXPECT_EQ(g.XMLEncoding, "ISO-8859-1");
  // Without a visible floating footer, NormalRowCount equals RowCount.
  EXPECT_EQ(g.NormalRowCount(), 10);
  int calls = 0;
  // OnGetDisplText runs when Cells reads a cell, not when it is written. Reading back "x"
  // therefore yields "[x]" after exactly one call.
  g.OnGetDisplText = [&](TObject*, int, int, std::string& v) { ++calls; v = "[" + v + "]"; };
  g.SetCells(1, 9, "x");
  EXPECT_EQ(g.Cells(1, 9), "[x]");
  EXPECT_EQ(calls, 1);
}

// A grid made inside a window already on the screen is sized at once, while
// the framework grid's constructor runs: its bars are laid out from there.
TEST(ExStringGrid, AGridMadeInAShownWindowLaysOutItsBars) {
  // The host wraps a QWidget that is shown and exposed before any grid exists. Each grid's
  // constructor therefore runs inside a window already showing.
  TWinControl host(nullptr, new QWidget);
  host.Handle()->resize(400, 300);
  host.Handle()->show();
  ASSERT_TRUE(WaitExposed(&host));
  // The framework TStringGrid is the baseline, and both derived grids must lay out their bars the
  // same way.
  const std::pair<const char*, std::function<TStringGrid*()>> cases[] = {
      {"framework", [&] { return new TStringGrid(&host); }},
      {"table", [&] { return new TExStringGrid(&host); }},
      {"columns", [&] { return new TExColumnGrid(&host); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    std::unique_ptr<TStringGrid> g(make());
    EXPECT_TRUE(g->Showing());
    g->SetBounds(0, 0, 300, 100);
    g->SetRowCount(50);
    // Fifty rows cannot fit in 100 pixels. The test polls until ScrollBarShown(true) reports the
    // bar, since the layout does not finish inside SetRowCount.
    EXPECT_TRUE(WaitUntil([&] { return g->ScrollBarShown(true); }));
  }
}

TEST(ExStringGrid, TextsBeyondRowCountComeBack) {
  TExStringGrid g;
  g.SetCells(2, 8, "kept");
  // Shrinking the row count to 5 keeps the text of row 8, and growing back to 10 shows it again.
  g.SetRowCount(5);
  g.SetRowCount(10);
  EXPECT_EQ(g.Cells(2, 8), "kept");
  // Reads outside the counts throw EGridError. Column 7 of a five-column grid gives the column
  // message, and row 10 of a ten-row grid throws too.
  EXPECT_THROW(g.Cells(-1, 0), EGridError);
  EXPECT_THROW(g.CellProperties(2, 10), EGridError);
  try {
    g.CellProperties(7, 1);
    FAIL();
  } catch (const EGridError& e) {
    EXPECT_STREQ(e.what(), "Invalid column accessed");
  }
}

TEST(ExStringGrid, PropertiesAreLazyAndObjectsKeepEmptyCellsEmpty) {
  TExStringGrid g;
  EXPECT_FALSE(g.HasCellProperties(1, 1));
  EXPECT_EQ(g.Objects(1, 1), nullptr);
  EXPECT_FALSE(g.HasAnyCellProps());
  int token = 0;
  // Storing an object creates the cell's property record, yet the cell's text stays empty.
  g.SetObjects(1, 1, &token);
  EXPECT_EQ(g.Cells(1, 1), "");
  EXPECT_TRUE(g.HasCellProperties(1, 1));
  EXPECT_EQ(g.Objects(1, 1), &token);
  EXPECT_TRUE(g.HasAnyCellProps());
}

// A fixed cell's own record starts from the fixed font it is drawn in, so
// giving a title a colour keeps its bold title font.
TEST(ExStringGrid, AFixedCellsNewRecordTakesTheFixedFont) {
  TExStringGrid g;
  g.Font.SetName("Courier");
  g.Font.SetStyle(0);
  g.FixedFont.SetSize(11);
  // (2,0) lies in the fixed row, (0,2) in the fixed column and (2,2) among normal cells. Only the
  // first two records take FixedFont's name, style and size 11. The normal cell takes Font's name,
  // Courier.
  g.SetColors(2, 0, clRed);
  g.SetColors(0, 2, clRed);
  g.SetColors(2, 2, clRed);
  for (const TGridCoord c : {TGridCoord{2, 0}, TGridCoord{0, 2}}) {
    EXPECT_EQ(g.FontNames(c.X, c.Y), g.FixedFont.Name()) << c.X << "," << c.Y;
    EXPECT_EQ(g.FontStyles(c.X, c.Y), g.FixedFont.Style()) << c.X << "," << c.Y;
    EXPECT_EQ(g.FontSizes(c.X, c.Y), 11) << c.X << "," << c.Y;
  }
  EXPECT_EQ(g.FontNames(2, 2), "Courier");
}

TEST(ExStringGrid, MergeAndSplit) {
  TExStringGrid g;
  g.SetCells(1, 1, "base");
  g.SetGridCell(2, 3, "hidden text");
  // This merges two columns by three rows with base (1,1), covering (1,1) to (2,3). For covered
  // (2,3), CellSpan gives the offset {1,2} back to the base, while the base's CellExt gives the
  // same extent. Cells and SetCells on a covered cell act on the base's text. GridCells reads the
  // cell's own stored text, which comes back once SplitCells, given any covered cell, splits the
  // whole merge.
  g.MergeCells(1, 1, 2, 3);
  EXPECT_TRUE(g.IsBaseCell(1, 1));
  EXPECT_FALSE(g.IsBaseCell(2, 3));
  EXPECT_EQ(g.CellSpan(2, 3), (TGridCoord{1, 2}));
  EXPECT_EQ(g.CellExt(2, 3), (TGridCoord{0, 0}));
  EXPECT_EQ(g.CellExt(1, 1), (TGridCoord{1, 2}));
  EXPECT_EQ(g.FullCell(2, 2), (TGridRect{1, 1, 2, 3}));
  EXPECT_TRUE(g.IsXMergedCell(1, 2));
  EXPECT_EQ(g.Cells(2, 3), "base");
  g.SetCells(2, 3, "via covered");
  EXPECT_EQ(g.Cells(1, 1), "via covered");
  EXPECT_EQ(g.GridCells(2, 3), "hidden text");
  g.SplitCells(2, 2);
  EXPECT_FALSE(g.IsMergedCell(1, 1));
  EXPECT_EQ(g.Cells(2, 3), "hidden text");
  // A one-by-one merge is not a merge, so the cell keeps a zero span.
  g.MergeCells(3, 3, 1, 1);
  EXPECT_FALSE(g.IsMergedCell(3, 3));
  EXPECT_EQ(g.CellSpan(3, 3), (TGridCoord{0, 0}));
  // A range reaching outside the store is refused.
  EXPECT_THROW(g.MergeCells(4, 8, 2, 1), EGridError);
}

TEST(ExStringGrid, HiddenColumnsKeepTheirCells) {
  TExStringGrid g;
  fill(g, 10, 3);
  g.SetColWidths(8, 77);
  // Hiding column 8 drops ColCount to 9 while AllColCount stays 10, so displayed column 8 maps to
  // real 9. Cells still reads real column 8's text, so its column argument here is the real index.
  g.HideColumn(8);
  EXPECT_EQ(g.ColCount(), 9);
  EXPECT_EQ(g.AllColCount(), 10);
  EXPECT_EQ(g.RealColIndex(8), 9);
  EXPECT_EQ(g.DisplColIndex(9), 8);
  EXPECT_EQ(g.Cells(8, 1), "8,1");
  EXPECT_TRUE(g.IsHiddenColumn(8));
  // Hiding an already hidden column, or unhiding a shown one, changes no count. The width of 77
  // returns with the column.
  g.HideColumn(8);
  EXPECT_EQ(g.ColCount(), 9);
  g.UnHideColumn(8);
  g.UnHideColumn(8);
  EXPECT_EQ(g.ColCount(), 10);
  EXPECT_EQ(g.ColWidths(8), 77);
  // Column 600 is past the hideable range, so it is never hidden and maps to itself.
  EXPECT_FALSE(g.IsHiddenColumn(600));
  EXPECT_EQ(g.RealColIndex(600), 600);
  g.HideColumn(3);
  EXPECT_EQ(g.RealColIndex(9), 0);  // only nine shown
  g.UnHideColumnsAll();
}

TEST(ExStringGrid, LastShownColumnStaysAndCurrentColumnMovesLeft) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetCol(2);
  // Hiding the current column 2 moves Col one column left, to 1.
  g.HideColumn(2);
  EXPECT_EQ(g.Col(), 1);
  g.HideColumn(0);
  g.HideColumn(1);
  // After all three columns are asked to hide, one column is still shown.
  EXPECT_EQ(g.ColCount(), 1);
}

TEST(ExStringGrid, HiddenRowsRoundTripWithTheirCells) {
  TExStringGrid g;
  fill(g, 4, 10);
  // The property record and the 40-pixel height of real row 4 must travel with the row while it is
  // hidden.
  g.CellProperties(2, 4)->ReadOnly = true;
  g.SetRowHeights(4, 40);
  // With real rows 3 and 4 hidden, displayed row 3 is real row 5. DisplRowIndex of hidden row 4
  // gives 3, the display index of the next shown row. Cells reads "1,5" at row 3, so its row
  // argument is the displayed index.
  g.HideRows(3, 4);
  EXPECT_EQ(g.RowCount(), 8);
  EXPECT_EQ(g.NumHiddenRows(), 2);
  EXPECT_EQ(g.RealRowIndex(3), 5);
  EXPECT_EQ(g.DisplRowIndex(5), 3);
  EXPECT_EQ(g.DisplRowIndex(4), 3);
  EXPECT_TRUE(g.IsHiddenRow(4));
  EXPECT_EQ(g.Cells(1, 3), "1,5");
  g.HideRows(3, 6);  // 3 and 4 already hidden: hides 5 and 6
  EXPECT_EQ(g.RowCount(), 6);
  g.UnHideRowsAll();
  EXPECT_EQ(g.RowCount(), 10);
  EXPECT_EQ(g.NumHiddenRows(), 0);
  for (int r = 0; r < 10; ++r) EXPECT_EQ(g.Cells(3, r), "3," + std::to_string(r));
  EXPECT_TRUE(g.CellProperties(2, 4)->ReadOnly);
  EXPECT_EQ(g.RowHeights(4), 40);
}

TEST(ExStringGrid, HiddenRowsKeepCellsOfHiddenColumns) {
  TExStringGrid g;
  fill(g, 5, 6);
  // The row is hidden and shown while column 4 is also hidden. The hidden column's cell in that
  // row must come back with it.
  g.HideColumn(4);
  g.HideRow(2);
  g.UnHideRow(2);
  EXPECT_EQ(g.Cells(4, 2), "4,2");
  g.UnHideColumn(4);
}

TEST(ExStringGrid, RowListHidingAndShowing) {
  TExStringGrid g;
  fill(g, 3, 8);
  TIntList list;
  list.Add(2);
  list.Add(5);
  // Real rows 2 and 5 are hidden, leaving 6 rows. Displayed row 2 now shows real row 3.
  g.HideRowList(list);
  EXPECT_EQ(g.RowCount(), 6);
  EXPECT_EQ(g.Cells(0, 2), "0,3");
  g.UnHideRowList();
  // All 8 rows are expected back only after UnHideRowList and after the filter level is lowered by
  // one as well.
  g.SetFilterLevel(g.FilterLevel() - 1);
  EXPECT_EQ(g.RowCount(), 8);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(g.Cells(2, r), "2," + std::to_string(r));
}

TEST(ExStringGrid, MoveRowsAsBlock) {
  TExStringGrid g;
  fill(g, 2, 10);
  // Three rows starting at row 2 move down by three, so the block 2 to 4 ends at rows 5 to 7. Real
  // rows 5 to 7 shift up into rows 2 to 4, so row 2 holds "1,5".
  g.MoveRows(2, 8, 3);
  EXPECT_EQ(g.Cells(1, 5), "1,2");
  EXPECT_EQ(g.Cells(1, 7), "1,4");
  EXPECT_EQ(g.Cells(1, 2), "1,5");
}

TEST(ExStringGrid, CountsAndCurrentRow) {
  TExStringGrid g;
  std::vector<std::pair<int, int>> changes;
  g.OnRowChanged = [&](TObject*, int o, int n) { changes.emplace_back(o, n); };
  // OnRowChanged fires only when the row actually changes, so the second SetRow(3) adds nothing.
  // Its first report has -1 as the old row.
  g.SetRow(3);
  g.SetRow(3);
  g.SetRow(5);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], std::make_pair(-1, 3));
  EXPECT_EQ(changes[1], std::make_pair(3, 5));
  g.FixedRowAlways = true;
  // With FixedRowAlways set, asking for zero fixed rows still leaves one.
  g.SetFixedRows(0);
  EXPECT_EQ(g.FixedRows(), 1);
  g.SetTopRow(50);  // ignored
  EXPECT_LT(g.TopRow(), 10);
  g.SetRowCount(257);
  EXPECT_EQ(g.NormalRowCount(), 257);
}

TEST(ExStringGrid, FooterRowStaysLast) {
  TExStringGrid g;
  // With the footer visible, growing from 10 to 12 rows carries the last row's text to the new
  // last row 11 and leaves row 9 empty.
  g.FloatingFooter.Visible = true;
  g.SetCells(1, 9, "sum");
  g.SetRowCount(12);
  EXPECT_EQ(g.Cells(1, 11), "sum");
  EXPECT_EQ(g.Cells(1, 9), "");
}

TEST(ExStringGrid, SelectRowsRectangleAndDisjunct) {
  TExStringGrid g;
  g.SetColCount(10);
  // SelectRows(5,1) spans every normal column, 1 to 9. SelectRows(8,5) would reach row 12 and is
  // cut to the last row, 9.
  g.SelectRows(5, 1);
  EXPECT_EQ(g.Selection(), (TGridRect{1, 5, 9, 5}));
  g.SelectRows(8, 5);
  EXPECT_EQ(g.Selection().Bottom, 9);
  g.MouseActions().SetDisjunctRowSelect(true);
  int asked = 0, told = 0;
  g.OnRowDisjunctSelect = [&](TObject*, int, bool, bool& allow) { ++asked; allow = true; };
  g.OnRowDisjunctSelected = [&](TObject*, int) { ++told; };
  // In disjunct mode, this SelectRows reports one selected event without asking. SetRowSelect then
  // asks once and reports once, which gives asked 1 and told 2.
  g.SelectRows(5, 1);
  EXPECT_TRUE(g.RowSelect(5));
  EXPECT_EQ(g.SelectedRow(0), 5);
  EXPECT_EQ(g.SelectedRow(1), -1);
  g.SetRowSelect(5, true);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(told, 2);
  try {
    // The getter's message names the row, while the setter's does not. ColSelect(10) is past
    // columns 0 to 9.
    g.RowSelect(20);
    FAIL();
  } catch (const EGridError& e) {
    EXPECT_STREQ(e.what(), "Invalid row 20 accessed");
  }
  try {
    g.SetRowSelect(20, true);
    FAIL();
  } catch (const EGridError& e) {
    EXPECT_STREQ(e.what(), "Invalid row accessed");
  }
  EXPECT_THROW(g.ColSelect(10), EGridError);
}

TEST(ExStringGrid, PersistentRowSelectUsesRealRows) {
  TExStringGrid g;
  g.MouseActions().SetDisjunctRowSelect(true);
  g.MouseActions().SetRowSelectPersistent(true);
  g.HideRow(2);
  // Row 2 is hidden, so displayed row 3 is real row 4. Persistent selection marks that real row,
  // and RowSelect takes a real index.
  g.SelectRows(3, 1);
  EXPECT_TRUE(g.RowSelect(4));
}

TEST(ExStringGrid, SelectedCellsAndFlags) {
  TExStringGrid g;
  g.MouseActions().SetDisjunctCellSelect(true);
  g.SetSelectedCells(3, 7, true);
  EXPECT_EQ(g.SelectedCell(0), (TGridCoord{3, 7}));
  g.MouseActions().SetDisjunctCellSelect(false);
  // Without disjunct selection, the cell list comes from the 2 by 2 rectangle. It has 4 cells,
  // listed down each column first, so index 1 is (1,2) and index 2 is (2,1).
  g.SetSelection({1, 1, 2, 2});
  EXPECT_EQ(g.SelectedCellsCount(), 4);
  EXPECT_EQ(g.SelectedCell(1), (TGridCoord{1, 2}));
  EXPECT_EQ(g.SelectedCell(2), (TGridCoord{2, 1}));
  EXPECT_TRUE(g.RowEnabled(8));
  EXPECT_FALSE(g.RowModified(8));
  g.SetRow(3);
  // Disabling the current row 3 moves the current row to 1.
  g.SetRowEnabled(3, false);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_FALSE(g.RowEnabled(3));
  // The selection hidden on row 3 would be past the shrunken row count of 2. Unhiding brings it
  // back cut to the single cell (1,1).
  g.HideSelection();
  g.SetRowCount(2);
  g.UnHideSelection();
  EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 1, 1}));
}

TEST(ExStringGrid, AssignCopiesSettingsAndCells) {
  TExStringGrid a, b;
  fill(a, 3, 4);
  a.SetCells(1, 2, "two\r\nlines");
  a.Bands().SetPrimaryLength(3);
  // Assign copies the counts, a multi-line text unchanged and the bands. From a plain TObject it
  // changes nothing.
  b.Assign(&a);
  EXPECT_EQ(b.ColCount(), 3);
  EXPECT_EQ(b.RowCount(), 4);
  EXPECT_EQ(b.Cells(1, 2), "two\r\nlines");
  EXPECT_EQ(b.Bands().TotalLength(), 4);
  TObject other;
  b.Assign(&other);  // ignored
  EXPECT_EQ(b.RowCount(), 4);
}

TEST(ExStringGrid, LoadedMovesAlwaysShowEditorToNavigation) {
  TExStringGrid g;
  g.SetOptions(g.Options() + goAlwaysShowEditor);
  // Loaded takes goAlwaysShowEditor out of Options and turns on Navigation's AlwaysEdit in its
  // place.
  g.Loaded();
  EXPECT_TRUE(g.Navigation().AlwaysEdit());
  EXPECT_FALSE(g.Options().Contains(goAlwaysShowEditor));
}

TEST(ExStringGrid, VersionsAndUsedCells) {
  TExStringGrid g;
  EXPECT_EQ(g.GetVersionString(), "6.2.1.3 Sep, 2012");
  // UsedCells is the bounding rectangle of non-empty cells. It is all zeros on an empty grid and
  // runs from (2,3) to (4,5) with the two texts.
  EXPECT_EQ(g.UsedCells(), (TGridRect{0, 0, 0, 0}));
  g.SetCells(2, 3, "a");
  g.SetCells(4, 5, "b");
  EXPECT_EQ(g.UsedCells(), (TGridRect{2, 3, 4, 5}));
  EXPECT_EQ(TExStringGrid::BoolToCheckBoxState(true), cbChecked);
}

TEST(ExStringGrid, HidingEveryRowKeepsOneShown) {
  TExStringGrid g;
  g.SetRowCount(5);
  for (int r = 0; r < 5; ++r) g.SetCells(1, r, std::to_string(r));
  // The range 0 to 10 runs past the five rows. One row stays shown, four are hidden, and all five
  // texts come back in order.
  g.HideRows(0, 10);
  EXPECT_EQ(g.RowCount(), 1);
  EXPECT_EQ(g.NumHiddenRows(), 4);
  g.UnHideRowsAll();
  ASSERT_EQ(g.RowCount(), 5);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(g.Cells(1, r), std::to_string(r));
}

TEST(ExStringGrid, MovingAColumnPastAHiddenOneKeepsItHidden) {
  TExStringGrid g;
  g.SetColCount(6);
  for (int c = 0; c < 6; ++c) g.SetCells(c, 1, "c" + std::to_string(c));
  g.HideColumn(3);
  g.MoveColumn(2, 3);  // displayed 2 (real 2) to displayed 3 (real 4)
  // Real column 4 now holds c2, and the hidden column sits at real index 2 holding c3. Displayed
  // column 2 maps to the real column holding c4.
  EXPECT_EQ(g.Cells(4, 1), "c2");
  EXPECT_TRUE(g.IsHiddenColumn(2));
  EXPECT_EQ(g.Cells(2, 1), "c3");
  EXPECT_EQ(g.Cells(g.RealColIndex(2), 1), "c4");
  g.UnHideColumnsAll();
  EXPECT_EQ(g.ColCount(), 6);
}

TEST(ExStringGrid, SwapCellsCarriesPropertiesAndStaysInsideTheCounts) {
  TExStringGrid g;
  g.SetCells(1, 1, "a");
  g.SetColors(1, 1, clRed);
  g.SetCells(2, 3, "b");
  // Swapping moves both texts and the property record. (2,3) gets the red record, and (1,1) is
  // left with none.
  g.SwapCells({1, 1}, {2, 3});
  EXPECT_EQ(g.Cells(1, 1), "b");
  EXPECT_EQ(g.Cells(2, 3), "a");
  EXPECT_EQ(g.Colors(2, 3), clRed);
  EXPECT_FALSE(g.HasCellProperties(1, 1));
  // A property object moved past the counts would leak.
  EXPECT_THROW(g.SwapCells({2, 3}, {5, 3}), EGridError);
  EXPECT_THROW(g.SwapCells({2, 10}, {2, 3}), EGridError);
  // A refused swap leaves the red record where it was.
  EXPECT_EQ(g.Colors(2, 3), clRed);
}

// The floating footer's row stays last, with its texts and its cell
// properties, whatever row operation runs above it.
TEST(ExStringGrid, FloatingFooterRowSurvivesRowOperations) {
  // Each row operation is named so that the trace shows which one moved the footer.
  const std::vector<std::pair<const char*, std::function<void(TExStringGrid&)>>> ops = {
      {"InsertRows", [](TExStringGrid& g) { g.InsertRows(3, 2, true); }},
      {"RemoveRows", [](TExStringGrid& g) { g.RemoveRows(2, 2); }},
      {"AddRow", [](TExStringGrid& g) { g.AddRow(); }},
      {"HideRow", [](TExStringGrid& g) { g.HideRow(4); }},
      {"HideRowList",
       [](TExStringGrid& g) {
         TIntList l{0, 0};
         l.Add(2);
         l.Add(5);
         g.HideRowList(l);
       }},
      {"HideThenUnHide",
       [](TExStringGrid& g) {
         g.HideRows(2, 3);
         g.UnHideRows(2, 3);
       }},
  };
  for (const auto& [name, op] : ops) {
    SCOPED_TRACE(name);
    TExStringGrid g;
    fill(g, 5, 10);
    g.FloatingFooter.Visible = true;
    g.SetCells(1, 9, "sum");
    g.SetColors(1, 9, clRed);
    // The test keeps the record's address, so after each operation the footer row must hold the
    // same record object, not a copy.
    TCellProperties* footerProps = g.GridObjects(1, 9);
    op(g);
    const int last = g.RowCount() - 1;
    EXPECT_EQ(g.Cells(1, last), "sum");
    EXPECT_EQ(g.GridObjects(1, last), footerProps);
    EXPECT_EQ(g.Colors(1, last), clRed);
    // No row above the footer may keep a stale copy of the footer text.
    for (int r = 0; r < last; ++r) EXPECT_NE(g.Cells(1, r), "sum") << "row " << r;
  }
}

TEST(ExStringGrid, HiddenSelectionSelectsNothing) {
  TExStringGrid g;
  g.SetOptions(g.Options() + goRangeSelect);
  g.SetSelection({1, 2, 3, 3});
  // While hidden, the selection counts as empty. No cell or row reads as selected, and
  // RemoveSelectedRows removes nothing. UnHideSelection restores the range 1,2 to 3,3.
  g.HideSelection();
  EXPECT_FALSE(g.SelectedCells(2, 2));
  EXPECT_FALSE(g.RowSelect(2));
  EXPECT_EQ(g.SelectedCellsCount(), 0);
  g.RemoveSelectedRows();
  EXPECT_EQ(g.RowCount(), 10);  // nothing was selected
  g.UnHideSelection();
  EXPECT_TRUE(g.SelectedCells(2, 2));
  EXPECT_TRUE(g.RowSelect(3));
  // Moving the selection ends the hiding as well.
  g.HideSelection();
  g.FocusCell(4, 5);
  EXPECT_TRUE(g.SelectedCells(4, 5));
}

TEST(ExStringGrid, FixedCountsAlwaysKeepTheRequest) {
  TExStringGrid g;
  g.FixedRowAlways = true;
  g.FixedColAlways = true;
  g.SetRowCount(2);
  g.SetColCount(2);
  // Fixed counts of 3 cannot fit in two rows and two columns, so each stays 1. The request is kept
  // and takes effect once the counts grow to 4.
  g.SetFixedRows(3);
  g.SetFixedCols(3);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  g.SetRowCount(4);
  g.SetColCount(4);
  EXPECT_EQ(g.FixedRows(), 3);
  EXPECT_EQ(g.FixedCols(), 3);
}

TEST(ExStringGrid, ColumnMapsAreTheIdentityFrom512On) {
  TExStringGrid g;
  g.SetColCount(700);
  g.HideColumn(3);
  // Hiding column 3 shifts the maps below 512 by one, so real 10 is displayed 9. Column 600 stays
  // hidden-free and maps to itself both ways.
  g.HideColumn(600);  // past the hideable columns: not hidden
  EXPECT_FALSE(g.IsHiddenColumn(600));
  EXPECT_EQ(g.RealToDisplCol(600), 600);
  EXPECT_EQ(g.DisplToRealCol(600), 600);
  EXPECT_EQ(g.RealToDisplCol(10), 9);
  EXPECT_EQ(g.DisplToRealCol(9), 10);
}

TEST(ExStringGrid, SelectRangeEndsOnItsLastCell) {
  TExStringGrid g;
  g.SetOptions(g.Options() + goRangeSelect);
  // The arguments are the first and last column, then the first and last row, giving the rectangle
  // {1,2,3,5}. The current cell ends on its last corner, (3,5).
  g.SelectRange(1, 3, 2, 5);
  EXPECT_EQ(g.Col(), 3);
  EXPECT_EQ(g.Row(), 5);
  EXPECT_EQ(g.Selection(), (TGridRect{1, 2, 3, 5}));
}
