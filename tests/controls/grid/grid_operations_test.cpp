/*
 * Covers per-cell records (colours, fonts, wide texts, check boxes, markers, cell controls),
 * hidden and moved rows and columns, and a few layout helpers of the extended string grid. Each
 * test builds its own grid. Most use a bare grid; those that need pixel geometry or input use
 * ShownGrid, which gives fixed cell sizes and a visible control. Hidden rows matter throughout:
 * calls such as AllCells, AllWideCells and HideRowsEx address real rows, while Cells, RemoveRows
 * and InsertRows address displayed ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/grid/ex_string_grid.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/input_sim.h"

namespace {

// A shown grid of 5 columns by 10 rows, 64 by 22 pixels a cell.
struct ShownGrid {
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  // Only the default column width, the bounds and visibility are set, so rows keep the grid's
  // default height, taken here as 22 pixels.
  ShownGrid() {
    g.SetDefaultColWidth(64);
    g.SetBounds(0, 0, 400, 300);
    g.SetVisible(true);
  }
};

}  // namespace

TEST(GridOperations, RowColorToClearsEveryRecordOfTheRow) {
  TExStringGrid g;
  g.AddCheckBox(2, 3, true, false);
  g.SetColors(3, 3, clRed);
  // The end colour reaches every normal cell of row 3, including (3, 3), which already held a red
  // start colour.
  g.SetRowColorTo(3, clBlue);
  EXPECT_EQ(g.ColorsTo(3, 3), clBlue);
  EXPECT_EQ(g.ColorsTo(0, 3), clNone);  // fixed columns stay
  // RowColor clNone keeps the check box's record; RowColorTo clNone does not.
  g.SetRowColor(3, clNone);
  EXPECT_TRUE(g.HasCheckBox(2, 3));
  EXPECT_FALSE(g.HasCellProperties(3, 3));
  g.SetRowColorTo(3, clNone);
  EXPECT_FALSE(g.HasCheckBox(2, 3));
  EXPECT_FALSE(g.HasCellProperties(2, 3));
}

TEST(GridOperations, PerCellGradientFontAndWideTexts) {
  TExStringGrid g;
  EXPECT_EQ(g.Gradients(1, 1), GradientVertical);
  g.SetGradients(1, 1, GradientHorizontal);
  EXPECT_EQ(g.Gradients(1, 1), GradientHorizontal);
  // Without a record, Fonts hands back the grid's own font object, so the test compares addresses
  // rather than values.
  EXPECT_EQ(&g.Fonts(2, 2), &g.Font);  // no record: the grid's font itself
  TFont f = g.Font;
  f.SetName("Courier");
  f.SetSize(14);
  f.SetStyle(fsBold);
  f.SetColor(clRed);
  g.SetFonts(2, 2, f);
  EXPECT_EQ(g.FontNames(2, 2), "Courier");
  EXPECT_EQ(g.FontSizes(2, 2), 14);
  EXPECT_EQ(g.FontColors(2, 2), clRed);
  EXPECT_EQ(g.Fonts(2, 2).Size(), 14);
  EXPECT_EQ(g.Fonts(2, 2).Name(), "Courier");
  const std::u16string wide = u"\u00e9t\u00e9 \u4e2d";
  g.SetWideCells(1, 4, wide);
  EXPECT_EQ(g.WideCells(1, 4), wide);
  g.HideRow(2);
  // SetAllWideCells addresses real rows, so hidden row 2 receives the text and shows it once the
  // row is unhidden.
  g.SetAllWideCells(1, 2, wide);  // a hidden row keeps it in its saved texts
  EXPECT_EQ(g.AllWideCells(1, 2), wide);
  EXPECT_EQ(g.AllWideCells(1, 4), wide);
  g.UnHideRow(2);
  EXPECT_EQ(g.WideCells(1, 2), wide);
  // A typed text that merely begins like packed wide text is no wide cell.
  EXPECT_TRUE(g.IsWideCell(1, 4));
  // Each typed text starts with the same two characters as a packed wide text. IsWideCell must
  // still refuse it, and WideCells must return it unchanged after a round trip through UTF-16.
  for (const std::string typed : {"|\\abc", "|\\", "|\\a\xE2\x82\xAC"}) {
    g.SetCells(1, 3, typed);
    EXPECT_FALSE(g.IsWideCell(1, 3)) << typed;
    EXPECT_EQ(Utf16ToUtf8(g.WideCells(1, 3)), typed) << typed;
  }
}

TEST(GridOperations, OriginalCellsFollowMovedColumns) {
  TExStringGrid g;
  for (int c = 0; c < 5; ++c) g.SetCells(c, 1, "c" + std::to_string(c));
  EXPECT_EQ(g.OriginalCells(3, 1), "c3");  // nothing moved
  // After moving 1 to 3 the displayed order is 0, 2, 3, 1, 4, so original column 1 is displayed at
  // 3 and original column 2 at 1. Writing through SetOriginalCells therefore lands in displayed
  // column 3.
  g.MoveColumn(1, 3);
  EXPECT_EQ(g.Cells(3, 1), "c1");
  EXPECT_EQ(g.OriginalCells(1, 1), "c1");
  EXPECT_EQ(g.OriginalCells(2, 1), "c2");
  g.SetOriginalCells(1, 1, "moved");
  EXPECT_EQ(g.Cells(3, 1), "moved");
}

TEST(GridOperations, HideRowsExBringsRowsBackInPlace) {
  TExStringGrid g;
  for (int r = 0; r < 10; ++r) g.SetCells(1, r, "r" + std::to_string(r));
  g.SetRowHeights(4, 40);
  g.SetColors(1, 4, clRed);
  g.HideRow(2);
  // HideRowsEx takes real rows: with row 2 hidden, hiding 4..5 leaves 7 rows, and displayed row 3
  // becomes real row 6.
  g.HideRowsEx(4, 5);
  EXPECT_EQ(g.RowCount(), 7);
  EXPECT_EQ(g.NumHiddenRows(), 3);
  EXPECT_EQ(g.Cells(1, 3), "r6");
  EXPECT_EQ(g.AllCells(1, 5), "r5");
  // Hiding a row that is already hidden must not count it twice or drop another row.
  g.HideRowsEx(4, 4);  // hidden already: no change
  EXPECT_EQ(g.RowCount(), 7);
  g.UnHideRowsAll();
  EXPECT_EQ(g.RowCount(), 10);
  for (int r = 0; r < 10; ++r) EXPECT_EQ(g.Cells(1, r), "r" + std::to_string(r));
  EXPECT_EQ(g.RowHeights(4), 40);
  EXPECT_EQ(g.Colors(1, 4), clRed);
}

// Inserted rows push the hidden rows after them down; removed rows take
// their cell controls along.
TEST(GridOperations, InsertAndRemoveRowsKeepHiddenRowsAndCellControlsInStep) {
  ShownGrid t;
  TExStringGrid& g = t.g;
  for (int r = 0; r < g.RowCount(); ++r) g.SetCells(1, r, "r" + std::to_string(r));
  g.HideRow(4);
  // Row 2 is inserted while real row 4 is hidden, so after unhiding, the old row 4 sits at 5.
  g.InsertRows(2, 1);
  g.UnHideRowsAll();
  EXPECT_EQ(g.Cells(1, 2), "");
  EXPECT_EQ(g.Cells(1, 5), "r4");

  TPanel a(nullptr), b(nullptr);
  g.SetCellControls(2, 3, &a);
  g.SetCellControls(2, 5, &b);
  g.HideRow(1);  // displayed rows differ from real ones from here on
  // With row 1 hidden, displayed row 2 is real row 3, the one holding panel a. Only b stays, and
  // its row drops from 5 to 4.
  g.RemoveRows(2, 1);  // displayed 2 is real 3
  EXPECT_EQ(g.ControlList.Count(), 1);
  EXPECT_EQ(g.ControlList.Control(0)->FY, 4);
  g.UnHideRowsAll();
  // The panels live on the stack, so they are unparented before they go out of scope.
  a.SetParent(nullptr);
  b.SetParent(nullptr);
}

TEST(GridOperations, CellControlsAreCountedOncePerCell) {
  ShownGrid t;
  TExStringGrid& g = t.g;
  TPanel a(nullptr), b(nullptr);
  g.SetCellControls(2, 3, &a);
  EXPECT_EQ(a.Parent(), &g);
  const TRect r = g.CellRect(2, 3);
  // The control covers the cell's grid line: one pixel left of the cell, and one pixel taller.
  EXPECT_EQ(a.Left(), r.Left - 1);
  EXPECT_EQ(a.Height(), r.Bottom - r.Top + 1);
  // Setting a second control on the same cell replaces the first, so the count stays at one.
  g.SetCellControls(2, 3, &b);
  EXPECT_EQ(g.NumCellControls(), 1);
  EXPECT_EQ(g.ControlList.Count(), 1);
  EXPECT_EQ(g.CellControls(2, 3), &b);
  g.SetCellControls(2, 3, nullptr);
  EXPECT_EQ(g.NumCellControls(), 0);
  EXPECT_EQ(g.ControlList.Count(), 0);
  EXPECT_EQ(g.CellControls(2, 3), nullptr);
  // Clearing a cell only drops the grid's record; the control stays parented to the grid.
  EXPECT_EQ(b.Parent(), &g);  // kept, not freed
  g.SetCellControls(1, 1, nullptr);  // nothing held: the count stays at 0
  EXPECT_EQ(g.NumCellControls(), 0);
  b.SetParent(nullptr);
  a.SetParent(nullptr);
}

TEST(GridOperations, ScreenPointsAndCheckBoxHits) {
  ShownGrid t;
  TExStringGrid& g = t.g;
  // ScreenToClient of the screen origin is minus the grid's screen position, so screen() turns
  // client points back into screen points.
  const TPoint origin = g.ScreenToClient({0, 0});  // minus the grid's screen position
  auto screen = [&](int x, int y) { return TPoint{x - origin.X, y - origin.Y}; };
  const TRect r = g.CellRect(2, 3);
  int c = -2, row = -2;
  g.ScreenToCell(screen(r.Left + 3, r.Top + 3), c, row);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(row, 3);
  // A point outside the grid yields -1 for both the column and the row.
  g.ScreenToCell(screen(-50, -50), c, row);
  EXPECT_EQ(c, -1);
  EXPECT_EQ(row, -1);

  g.AddCheckBox(2, 3, false, false);
  EXPECT_TRUE(g.IsInCheckBox(2, 3, r.Right - 1, r.Bottom - 1));  // anywhere in the cell
  EXPECT_FALSE(g.IsInCheckBox(1, 3, r.Left + 3, r.Top + 3));      // no box there
  // In precise mode only the 15-pixel box counts, starting 2 pixels in from the cell's left and
  // top; x = Left + 17 is already outside it.
  g.MouseActions().SetPreciseCheckBoxCheck(true);
  EXPECT_TRUE(g.IsInCheckBox(2, 3, r.Left + 2, r.Top + 2));
  EXPECT_FALSE(g.IsInCheckBox(2, 3, r.Left + 2 + 15, r.Top + 2));  // right edge excluded
  g.SetAlignments(2, 3, taCenter);
  // A centred box starts at Left + (cell width − 15) / 2, and one pixel left of that misses.
  const int left = r.Left + (r.Right - r.Left - 15) / 2;
  EXPECT_TRUE(g.IsInCheckBox(2, 3, left, r.Top + 2));
  EXPECT_FALSE(g.IsInCheckBox(2, 3, left - 1, r.Top + 2));
  // A click outside the precise box does not toggle it.
  g.SetOptions(g.Options() + goEditing);
  SimMouseDown(&g, mbLeft, r.Right - 2, r.Bottom - 2);
  SimMouseUp(&g, mbLeft, r.Right - 2, r.Bottom - 2);
  EXPECT_FALSE(g.IsChecked(2, 3));
  SimMouseDown(&g, mbLeft, left + 3, r.Top + 5);
  SimMouseUp(&g, mbLeft, left + 3, r.Top + 5);
  EXPECT_TRUE(g.IsChecked(2, 3));
}

TEST(GridOperations, IntegralHeightSnapsToWholeRows) {
  ShownGrid t;
  TExStringGrid& g = t.g;
  g.SetIntegralHeight(true);
  g.SetBounds(0, 0, 400, 100);
  // 98 mod 22 is 10, so a requested height of 100 becomes 100 + 2 − 10 = 92, a whole number of
  // 22-pixel rows.
  EXPECT_EQ(g.Height(), 92);  // 100 + 2 - (98 mod 22)
  g.SetIntegralHeight(false);
  g.SetBounds(0, 0, 400, 100);
  EXPECT_EQ(g.Height(), 100);
}

TEST(GridOperations, EditCellOpensTheEditorOnTheCell) {
  ShownGrid t;
  TExStringGrid& g = t.g;
  g.SetOptions(g.Options() + goEditing);
  g.SetCells(3, 4, "abc");
  // EditCell both moves the current cell to (3, 4) and opens the editor there.
  g.EditCell(3, 4);
  EXPECT_EQ(g.Col(), 3);
  EXPECT_EQ(g.Row(), 4);
  EXPECT_TRUE(g.EditorMode());
}

TEST(GridOperations, RemoveAllMarkersLeavesOtherGraphics) {
  TExStringGrid g;
  // Markers are added on (1, 1) and (2, 2), and another graphic shares each of (2, 2) and (3, 3).
  // Only the markers should go.
  g.AddMarker(1, 1, 0, 3);
  g.AddCheckBox(2, 2, true, false);
  g.AddMarker(2, 2, 1, 2);
  g.AddProgress(3, 3, clRed, clWhite);
  g.RemoveAllMarkers();
  int from = -1, len = -1;
  g.GetMarker(1, 1, from, len);
  EXPECT_EQ(len, 0);
  // (1, 1) held nothing but its marker, so no graphic is left there at all.
  EXPECT_EQ(g.GetCellGraphic(1, 1), nullptr);
  g.GetMarker(2, 2, from, len);
  EXPECT_EQ(len, 0);
  EXPECT_TRUE(g.HasCheckBox(2, 2));
  EXPECT_TRUE(g.HasProgress(3, 3));
}

TEST(GridOperations, SearchFooterKeepsTheLastRowAboveItsPanel) {
  ShownGrid t;
  TExStringGrid& g = t.g;
  g.SetRowCount(30);
  EXPECT_FALSE(g.LastRowAboveSearchFooter());  // no search footer
  g.SearchFooter().SetVisible(true);
  EXPECT_FALSE(g.LastRowAboveSearchFooter());  // last row far below
  g.SetRow(29);
  // After scrolling, the last row's bottom must end above the search panel; the 2 pixels allow for
  // its border.
  g.ScrollAboveSearchFooter();
  EXPECT_TRUE(g.LastRowAboveSearchFooter());
  EXPECT_LT(g.CellRect(0, 29).Bottom, g.ClientHeight() - g.SearchPanelHeight() + 2);
}

TEST(GridOperations, RemovingEveryNormalRowLeavesNoCellSelected) {
  ShownGrid t;
  TExStringGrid& g = t.g;
  // FixedRowAlways keeps row 0 as a fixed row even when no normal row is left.
  g.FixedRowAlways = true;
  g.SetRowCount(4);
  g.FocusCell(2, 2);
  g.RemoveRows(1, 3);
  ASSERT_EQ(g.RowCount(), 1);
  for (int c = 0; c < g.ColCount(); ++c) EXPECT_FALSE(g.IsSelectedCell(c, 0)) << c;
  // With only row 0 left, the selection points at row 1, beyond the last row, so no existing cell
  // counts as selected.
  EXPECT_EQ(g.SelectionRect().Top, 1);
  // A new row takes the selection back to the first normal cell.
  g.InsertRows(1, 1);
  EXPECT_EQ(g.Selection().Top, 1);
  EXPECT_TRUE(g.IsSelectedCell(g.Col(), 1));
  g.FixedRowAlways = false;
}
