// Edits over many cells at once: adding a row, clearing normal cells and the
// selection, removing or hiding selected, unselected and checked rows and
// columns, merging two columns' texts, trimming and colouring a range, and
// finding a cell by its text.
#include <algorithm>
#include <string>

#include "controls/grid/ex_string_grid.h"
#include "platform/core/text.h"

void TExStringGrid::AddRow() {
  if (FloatingFooter.Visible) {
    // Inserting at RowCount()-1 puts the new row just before the last row, so the footer row stays
    // last. With 10 rows the new row lands at index 9 and the count becomes 11, which is why the
    // clear below targets RowCount()-2.
    InsertRows(RowCount() - 1, 1, true);
    if (FloatingFooter.FooterStyle == fsFixedLastRow) ClearRows(RowCount() - 2, 1);
  } else {
    InsertRows(RowCount(), 1, true);
    // After the append, the new row is the last one, at RowCount()-1.
    ClearRows(RowCount() - 1, 1);
  }
}

void TExStringGrid::ClearNormalRows(int RowIndex, int RCount) {
  if (RowCount() <= 0 || ColCount() <= 0 || RCount <= 0) return;
  // Columns run from the first normal column to the one before the fixed right columns, counted
  // from TotalColCount(). Rows run RCount from RowIndex, so RowIndex 3 with RCount 2 clears rows 3
  // and 4. An empty grid or a count of zero or less clears nothing.
  ClearRect(FixedCols(), RowIndex, TotalColCount() - FFixedRightCols - 1, RowIndex + RCount - 1);
}

void TExStringGrid::ClearNormalCols(int ColIndex, int CCount) {
  if (RowCount() <= 0 || ColCount() <= 0 || CCount <= 0) return;
  // Rows run from the first normal row to the one before the fixed footers.
  ClearRect(ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - FFixedFooters - 1);
}

void TExStringGrid::ClearSelection() {
  // The first matching mode decides: disjunct row selection, then disjunct column selection, then
  // the ordinary selection rectangle, which is skipped while hidden.
  if (FMouseActions->DisjunctRowSelect()) {
    for (int r = FixedRows(); r < RowCount(); ++r) {
      // A persistent row selection is kept by real row index, so each displayed row is converted
      // before the lookup. The clear still uses the displayed index.
      const int k = FMouseActions->RowSelectPersistent() ? DisplToRealRow(r) : r;
      if (FRowSel.IsSelected(k)) ClearRows(r, 1);
    }
  } else if (FMouseActions->DisjunctColSelect()) {
    for (int c = FixedCols(); c < ColCount(); ++c)
      if (FColSel.IsSelected(c)) ClearCols(c, 1);
  } else if (!SelectionHidden()) {
    TGridRect s = Selection();
    ClearRect(s.Left, s.Top, s.Right, s.Bottom);
  }
}

void TExStringGrid::RemoveUnSelectedRows() {
  BeginUpdate();
  // The walk goes bottom-up from the last row above the footers, so removing a row never shifts
  // rows still to be visited.
  for (int r = RowCount() - FFixedFooters - 1; r >= FixedRows(); --r)
    if (!RowSelect(FMouseActions->RowSelectPersistent() ? DisplToRealRow(r) : r)) RemoveRowsInternal(r, 1);
  // Only selected rows are left, so a persistent selection is set to all remaining normal rows
  // rather than cleared.
  if (FMouseActions->RowSelectPersistent()) SelectRows(FixedRows(), RowCount() - FixedRows());
  else ClearRowSelect();
  EndUpdate();
}

void TExStringGrid::HideSelectedRows() {
  BeginUpdate();
  // Bottom-up, so hiding a row leaves the displayed indices of rows still to be visited unchanged.
  // Footer rows are included.
  for (int r = RowCount() - 1; r >= FixedRows(); --r) {
    const int k = FMouseActions->RowSelectPersistent() ? DisplToRealRow(r) : r;
    const bool selected = FMouseActions->DisjunctRowSelect() ? FRowSel.IsSelected(k) : RowSelect(r);
    if (selected) {
      const int real = RealRowIndex(r);
      // HideRows takes a real index, so the displayed row is converted first.
      HideRows(real, real);
    }
  }
  EndUpdate();
}

void TExStringGrid::HideUnSelectedRows() {
  BeginUpdate();
  // r advances only for a kept row. The loop expects the row after a hidden one to take over its
  // displayed index, so that row is examined at the same r.
  for (int r = FixedRows(); r < RowCount();) {
    const int k = FMouseActions->RowSelectPersistent() ? DisplToRealRow(r) : r;
    const bool selected = FMouseActions->DisjunctRowSelect() ? FRowSel.IsSelected(k) : RowSelect(r);
    if (selected) {
      ++r;
    } else {
      const int real = RealRowIndex(r);
      HideRows(real, real);
    }
  }
  EndUpdate();
}

void TExStringGrid::RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked) {
  BeginUpdate();
  for (int r = RowCount() - 1; r >= FixedRows(); --r)
    if (IsChecked(CheckBoxColumn, r) == RemoveChecked) RemoveRows(r, 1);
  EndUpdate();
}

void TExStringGrid::RemoveSelectedCols() {
  if (FMouseActions->DisjunctColSelect()) {
    for (int c = ColCount() - 1; c >= FixedCols(); --c)
      if (FColSel.IsSelected(c)) {
        RemoveCols(c, 1);
        // The column's mark is removed with it, so marks of later columns stay aligned with their
        // indices.
        FColSel.Remove(c, 1);
      }
    return;
  }
  if (SelectionHidden()) return;
  TGridRect s = Selection();
  // min and max allow a selection whose Left is beyond its Right. Left 5 with Right 3 removes 3
  // columns starting at column 3.
  const int a = std::min(s.Left, s.Right), b = std::max(s.Left, s.Right);
  RemoveCols(a, b - a + 1);
}

void TExStringGrid::RemoveUnSelectedCols() {
  if (FMouseActions->DisjunctColSelect()) {
    for (int c = ColCount() - 1; c >= FixedCols(); --c)
      if (!FColSel.IsSelected(c)) {
        RemoveCols(c, 1);
        FColSel.Remove(c, 1);
      }
  } else {
    TGridRect s = SelectionRect();
    const int a = std::min(s.Left, s.Right), b = std::max(s.Left, s.Right);
    // The right part goes first so the left removal cannot shift the indices it uses. With
    // ColCount 10, FixedCols 1 and a selection of 3..5, this removes columns 6..9, then columns
    // 1..2.
    if (ColCount() - 1 - b > 0) RemoveCols(b + 1, ColCount() - 1 - b);
    if (a - FixedCols() > 0) RemoveCols(FixedCols(), a - FixedCols());
  }
  ClearColSelect();
}

void TExStringGrid::MergeCols(int ColIndex1, int ColIndex2, const std::string& Separator) {
  for (int r = FixedRows(); r < RowCount(); ++r)
    SetCells(ColIndex1, r, Trim(Cells(ColIndex1, r)) + Separator + Cells(ColIndex2, r));
  RemoveCols(ColIndex2, 1);
}

void TExStringGrid::TrimRect(int ACol1, int ARow1, int ACol2, int ARow2) {
  for (int r = ARow1; r <= ARow2; ++r)
    for (int c = ACol1; c <= ACol2; ++c) {
      // With SaveHiddenCells, the displayed column is mapped to its real column before reading and
      // writing.
      const int a = SaveHiddenCells ? DisplToRealCol(c) : c;
      std::string t = Cells(a, r);
      std::string trimmed = Trim(t);
      // Only changed cells are written back.
      if (trimmed != t) SetCells(a, r, trimmed);
    }
}

void TExStringGrid::ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor) {
  for (int r = ARow1; r <= ARow2; ++r)
    for (int c = ACol1; c <= ACol2; ++c) SetColors(c, r, AColor);
}

bool TExStringGrid::IsCell(const std::string& SubStr, int& ACol, int& ARow) {
  // The scan is row by row from (0,0), fixed cells included. A match needs the whole stored text
  // to be equal. The first hit wins, and ACol and ARow are left untouched when nothing matches.
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < ColCount(); ++c)
      if (GridCells(c, r) == SubStr) {
        ACol = c;
        ARow = r;
        return true;
      }
  return false;
}
