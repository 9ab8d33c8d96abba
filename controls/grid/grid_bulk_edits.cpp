// Edits over many cells at once.
#include "controls/grid/grid_bulk_edits.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "platform/core/text.h"

void TGridBulkEdits::AddRow() {
  // With the footer shown, the new row goes above the footer row so the footer stays last. In
  // fixed-last-row style, that new row at RowCount - 2 is then cleared.
  if (G.FloatingFooter.Visible) {
    G.InsertRows(G.RowCount() - 1, 1, true);
    if (G.FloatingFooter.FooterStyle == fsFixedLastRow) G.ClearRows(G.RowCount() - 2, 1);
  } else {
    G.InsertRows(G.RowCount(), 1, true);
    G.ClearRows(G.RowCount() - 1, 1);
  }
}

void TGridBulkEdits::ClearNormalRows(int RowIndex, int RCount) {
  if (G.RowCount() <= 0 || G.ColCount() <= 0 || RCount <= 0) return;
  // Clears every normal column of the rows: from after the fixed columns up to before the right
  // fixed columns.
  G.ClearRect(G.FixedCols(), RowIndex, G.TotalColCount() - G.FFixedRightCols - 1, RowIndex + RCount - 1);
}

void TGridBulkEdits::ClearNormalCols(int ColIndex, int CCount) {
  if (G.RowCount() <= 0 || G.ColCount() <= 0 || CCount <= 0) return;
  // Only normal rows are cleared, between the fixed rows and the fixed footers.
  G.ClearRect(ColIndex, G.FixedRows(), ColIndex + CCount - 1, G.RowCount() - G.FFixedFooters - 1);
}

void TGridBulkEdits::ClearSelection() {
  if (G.FMouseActions->DisjunctRowSelect()) {
    for (int r = G.FixedRows(); r < G.RowCount(); ++r) {
      // With persistent row selection, the selection is kept by real row index, so each displayed
      // row is mapped first.
      const int k = G.FMouseActions->RowSelectPersistent() ? G.DisplToRealRow(r) : r;
      if (G.FRowSel.IsSelected(k)) G.ClearRows(r, 1);
    }
  } else if (G.FMouseActions->DisjunctColSelect()) {
    for (int c = G.FixedCols(); c < G.ColCount(); ++c)
      if (G.FColSel.IsSelected(c)) G.ClearCols(c, 1);
  } else if (!G.SelectionHidden()) {
    TGridRect s = G.Selection();
    G.ClearRect(s.Left, s.Top, s.Right, s.Bottom);
  }
}

void TGridBulkEdits::RemoveUnSelectedRows() {
  G.BeginUpdate();
  // Walks from the bottom up so each removal leaves the indices of the rows still to visit
  // unchanged. Footer rows are never considered.
  for (int r = G.RowCount() - G.FFixedFooters - 1; r >= G.FixedRows(); --r)
    if (!G.RowSelect(G.FMouseActions->RowSelectPersistent() ? G.DisplToRealRow(r) : r))
      G.RemoveRowsInternal(r, 1);
  // Every remaining normal row was selected, so a persistent selection is set to all of them.
  if (G.FMouseActions->RowSelectPersistent()) G.SelectRows(G.FixedRows(), G.RowCount() - G.FixedRows());
  else G.ClearRowSelect();
  G.EndUpdate();
}

void TGridBulkEdits::HideSelectedRows() {
  G.BeginUpdate();
  // Bottom-up, so hiding a row leaves the displayed index of each row still to visit unchanged.
  for (int r = G.RowCount() - 1; r >= G.FixedRows(); --r) {
    const int k = G.FMouseActions->RowSelectPersistent() ? G.DisplToRealRow(r) : r;
    const bool selected = G.FMouseActions->DisjunctRowSelect() ? G.FRowSel.IsSelected(k) : G.RowSelect(r);
    if (selected) {
      const int real = G.RealRowIndex(r);
      G.HideRows(real, real);
    }
  }
  G.EndUpdate();
}

void TGridBulkEdits::HideUnSelectedRows() {
  G.BeginUpdate();
  for (int r = G.FixedRows(); r < G.RowCount();) {
    const int k = G.FMouseActions->RowSelectPersistent() ? G.DisplToRealRow(r) : r;
    const bool selected = G.FMouseActions->DisjunctRowSelect() ? G.FRowSel.IsSelected(k) : G.RowSelect(r);
    if (selected) {
      // The index moves on only past a kept row. A hidden row drops out of the display, so the
      // next row takes index r.
      ++r;
    } else {
      const int real = G.RealRowIndex(r);
      G.HideRows(real, real);
    }
  }
  G.EndUpdate();
}

void TGridBulkEdits::RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked) {
  G.BeginUpdate();
  // Bottom-up, so a removal leaves the rows still to visit where they were.
  for (int r = G.RowCount() - 1; r >= G.FixedRows(); --r)
    if (G.IsChecked(CheckBoxColumn, r) == RemoveChecked) G.RemoveRows(r, 1);
  G.EndUpdate();
}

void TGridBulkEdits::RemoveSelectedCols() {
  if (G.FMouseActions->DisjunctColSelect()) {
    for (int c = G.ColCount() - 1; c >= G.FixedCols(); --c)
      if (G.FColSel.IsSelected(c)) {
        G.RemoveCols(c, 1);
        // The column selection is shifted in step, so the selection flags of the lower columns
        // still visited stay aligned.
        G.FColSel.Remove(c, 1);
      }
    return;
  }
  if (G.SelectionHidden()) return;
  TGridRect s = G.Selection();
  const int a = std::min(s.Left, s.Right), b = std::max(s.Left, s.Right);
  G.RemoveCols(a, b - a + 1);
}

void TGridBulkEdits::RemoveUnSelectedCols() {
  if (G.FMouseActions->DisjunctColSelect()) {
    for (int c = G.ColCount() - 1; c >= G.FixedCols(); --c)
      if (!G.FColSel.IsSelected(c)) {
        G.RemoveCols(c, 1);
        G.FColSel.Remove(c, 1);
      }
  } else {
    TGridRect s = G.SelectionRect();
    const int a = std::min(s.Left, s.Right), b = std::max(s.Left, s.Right);
    // The columns right of the selection go first, so the indices of the columns left of it stay
    // valid. For example, with 10 columns, 1 fixed and a selection of 3 to 5, columns 6 to 9 go,
    // then columns 1 and 2.
    if (G.ColCount() - 1 - b > 0) G.RemoveCols(b + 1, G.ColCount() - 1 - b);
    if (a - G.FixedCols() > 0) G.RemoveCols(G.FixedCols(), a - G.FixedCols());
  }
  G.ClearColSelect();
}

void TGridBulkEdits::MergeCols(int ColIndex1, int ColIndex2, const std::string& Separator) {
  for (int r = G.FixedRows(); r < G.RowCount(); ++r)
    G.SetCells(ColIndex1, r, Trim(G.Cells(ColIndex1, r)) + Separator + G.Cells(ColIndex2, r));
  G.RemoveCols(ColIndex2, 1);
}

void TGridBulkEdits::TrimRect(int ACol1, int ARow1, int ACol2, int ARow2) {
  for (int r = ARow1; r <= ARow2; ++r)
    for (int c = ACol1; c <= ACol2; ++c) {
      // When hidden cells are kept, the displayed column is mapped to its real one before reading
      // and writing.
      const int a = G.SaveHiddenCells ? G.DisplToRealCol(c) : c;
      std::string t = G.Cells(a, r);
      std::string trimmed = Trim(t);
      // Writes only cells whose text actually changes.
      if (trimmed != t) G.SetCells(a, r, trimmed);
    }
}

void TGridBulkEdits::ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor) {
  for (int r = ARow1; r <= ARow2; ++r)
    for (int c = ACol1; c <= ACol2; ++c) G.SetColors(c, r, AColor);
}

bool TGridBulkEdits::IsCell(const std::string& SubStr, int& ACol, int& ARow) {
  // Searches row by row over every cell, fixed cells included, for an exact match, and returns the
  // first match found.
  for (int r = 0; r < G.RowCount(); ++r)
    for (int c = 0; c < G.ColCount(); ++c)
      if (G.GridCells(c, r) == SubStr) {
        ACol = c;
        ARow = r;
        return true;
      }
  return false;
}
