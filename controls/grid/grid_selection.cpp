// The rectangle and the disjunct selections, modified and disabled rows.
#include "controls/grid/grid_selection.h"

#include <algorithm>
#include <cstdlib>

#include "controls/grid/ex_string_grid.h"
#include "platform/core/text.h"

// ---- what is selected ----

bool TGridSelectionReader::RowSelect(int ARow) const {
  // In disjunct row mode the row store answers. A persistent row selection accepts any row;
  // otherwise the row must lie within the shown plus hidden rows.
  if (G.FMouseActions->DisjunctRowSelect()) {
    if (!G.FMouseActions->RowSelectPersistent() && (ARow < 0 || ARow >= G.RowCount() + G.NumHiddenRows()))
      throw EGridError("Invalid row " + IntToStr(ARow) + " accessed");
    return G.FRowSel.IsSelected(ARow);
  }
  TGridRect s = G.SelectionRect();
  // The rectangle's rows are compared in either order, so a range dragged upwards also matches.
  return ARow >= std::min(s.Top, s.Bottom) && ARow <= std::max(s.Top, s.Bottom);
}

TGridRect TGridSelectionReader::SelectionRect() const {
  // A hidden selection reads as the single cell just past the last column and row, for example
  // (5,10) with 5 columns and 10 rows, so no cell of the grid tests as selected.
  if (G.SelectionHidden()) return {G.ColCount(), G.RowCount(), G.ColCount(), G.RowCount()};
  return G.Selection();
}

bool TGridSelectionReader::SelectedCells(int i, int j) const {
  if (G.FMouseActions->DisjunctCellSelect()) return G.FCellSel.Has(i, j);
  TGridRect s = G.SelectionRect();
  return i >= std::min(s.Left, s.Right) && i <= std::max(s.Left, s.Right) && j >= std::min(s.Top, s.Bottom) &&
         j <= std::max(s.Top, s.Bottom);
}

int TGridSelectionReader::SelectedRow(int i) const {
  // Disjunct mode lists rows in the order they were added. Otherwise it returns the i-th row of
  // the rectangle counting from its top, or -1 past its end.
  if (G.FMouseActions->DisjunctRowSelect())
    return (i >= 0 && i < G.FSelectedRows.Count()) ? G.FSelectedRows[i] : -1;
  TGridRect s = G.SelectionRect();
  int r = std::min(s.Top, s.Bottom) + i;
  return (i >= 0 && r <= std::max(s.Top, s.Bottom)) ? r : -1;
}

int TGridSelectionReader::RowSelectCount() const {
  if (G.FMouseActions->DisjunctRowSelect()) {
    return G.FRowSel.Count(G.RowCount() + G.NumHiddenRows());
  }
  TGridRect s = G.SelectionRect();
  return std::abs(s.Bottom - s.Top) + 1;
}

int TGridSelectionReader::ColSelectCount() const {
  if (G.FMouseActions->DisjunctColSelect()) {
    return G.FColSel.Count(G.FColSel.Size());
  }
  TGridRect s = G.SelectionRect();
  return s.Right - s.Left + 1;
}

int TGridSelectionReader::SelectedRowCount() const {
  if (G.FMouseActions->DisjunctRowSelect()) return G.FSelectedRows.Count();
  TGridRect s = G.SelectionRect();
  // Fixed footer rows are left out: with 20 rows and 1 fixed footer, the bottom is clamped to 18.
  if (s.Bottom >= G.RowCount() - G.FFixedFooters) s.Bottom = G.RowCount() - G.FFixedFooters - 1;
  // A merged cell at the top that reaches past the bottom counts its span: top 3, span 2 and
  // bottom 4 give 3. A merged cell at the bottom adds its span to the count.
  if (G.IsMergedCell(s.Left, s.Top)) {
    int sp = G.CellSpan(s.Left, s.Top).Y;
    return (s.Top + sp > s.Bottom) ? sp + 1 : std::abs(s.Top - s.Bottom) + 1;
  }
  if (G.IsMergedCell(s.Left, s.Bottom))
    return std::abs(s.Top - s.Bottom) + G.CellSpan(s.Left, s.Bottom).Y + 1;
  return std::abs(s.Top - s.Bottom) + 1;
}

int TGridSelectionReader::SelectedColCount() const {
  if (G.FMouseActions->DisjunctColSelect()) return G.FColSel.Size();
  TGridRect s = G.SelectionRect();
  if (G.IsMergedCell(s.Left, s.Top)) {
    int sp = G.CellSpan(s.Left, s.Top).X;
    return (s.Left + sp > s.Right) ? sp + 1 : std::abs(s.Left - s.Right) + 1;
  }
  if (G.IsMergedCell(s.Right, s.Top)) return std::abs(s.Left - s.Right) + G.CellSpan(s.Right, s.Top).X + 1;
  return std::abs(s.Left - s.Right) + 1;
}

// ---- changing the selection ----

void TGridSelector::SetRowSelect(int ARow, bool Value) {
  // The row must not be negative. The upper bound applies only while the grid has rows beyond the
  // fixed ones.
  if (ARow < 0 || (ARow >= G.RowCount() + G.NumHiddenRows() && G.RowCount() > G.FixedRows()))
    throw EGridError(kErrInvalidRow);
  // OnRowDisjunctSelect may veto the change. It is asked only when the state would change or the
  // row lies beyond the store's size.
  if (G.OnRowDisjunctSelect && (ARow >= G.FRowSel.Size() || G.FRowSel.IsSelected(ARow) != Value)) {
    bool allow = true;
    G.OnRowDisjunctSelect(&G, ARow, Value, allow);
    if (!allow) return;
  }
  if (G.FRowSel.Set(ARow, Value)) G.RepaintRow(ARow);
  if (Value) {
    // FSelectedRows holds each non-fixed row once; deselecting removes every copy.
    if (!G.FSelectedRows.HasValue(ARow) && ARow >= G.FixedRows()) G.FSelectedRows.Add(ARow);
  } else {
    while (G.FSelectedRows.HasValue(ARow)) G.FSelectedRows.DeleteValue(ARow);
  }
  if (G.OnRowDisjunctSelected) G.OnRowDisjunctSelected(&G, ARow);
}

bool TGridSelector::ColSelect(int ACol) {
  if (ACol < 0 || ACol >= G.ColCount()) throw EGridError(kErrInvalidColumn);
  // The column store grows to hold ACol before it is read.
  G.FColSel.Reserve(ACol + 1);
  return G.FColSel.IsSelected(ACol);
}

void TGridSelector::SetColSelect(int ACol, bool Value) {
  if (ACol < 0 || ACol >= G.ColCount()) throw EGridError(kErrInvalidColumn);
  if (G.FColSel.Set(ACol, Value)) G.RepaintCol(ACol);
}

void TGridSelector::SetSelectedCells(int i, int j, bool Value) {
  if (G.FCellSel.Set(i, j, Value)) G.RepaintCell(i, j);
}

void TGridSelector::SetRowModified(int ARow, bool Value) {
  if (ARow < 0) throw EGridError(kErrInvalidRow);
  G.FModifiedRows.Set(ARow, Value);
  G.RepaintCell(0, ARow);
}

void TGridSelector::SetRowEnabled(int ARow, bool Value) {
  if (ARow < 0) throw EGridError(kErrInvalidRow);
  // Changing the current row's state first moves the current row to the first other enabled
  // non-fixed row, if there is one.
  if (ARow == G.Row()) {
    for (int r = G.FixedRows(); r < G.RowCount(); ++r)
      if (r != ARow && G.RowEnabled(r)) {
        G.SetRow(r);
        break;
      }
  }
  G.FUseEnabledRows = true;
  G.FDisabledRows.Set(ARow, !Value);
  G.RepaintRow(ARow);
}

int TGridSelector::SelectedCellsCount() {
  if (G.FMouseActions->DisjunctCellSelect()) return G.FCellSel.Count();
  // Outside disjunct mode, the cell store is refilled from the rectangle, or emptied when the
  // selection is hidden, so that it can be counted.
  if (G.SelectionHidden()) G.FCellSel.Clear();
  else G.FCellSel.Assign(G.Selection());
  return G.FCellSel.Count();
}

void TGridSelector::SelectRows(int RowIndex, int RCount) {
  // The range is clipped to RowCount: RowIndex 8 and RCount 5 with 10 rows select 2 rows.
  if (RowIndex + RCount > G.RowCount()) RCount = G.RowCount() - RowIndex;
  if (RCount <= 0 || RowIndex < 0) {
    G.FSelChange = false;
    return;
  }
  if (!G.FMouseActions->DisjunctRowSelect()) {
    G.SetSelection({G.FixedCols(), RowIndex, G.ColCount() - 1, RowIndex + RCount - 1});
  } else {
    for (int r = RowIndex; r < RowIndex + RCount; ++r) {
      // Persistent selections store real rows, so display rows are mapped first; a real row may
      // lie past RowCount when rows are hidden.
      int target = G.FMouseActions->RowSelectPersistent() ? G.DisplToRealRow(r) : r;
      if (target < G.RowCount() || G.FMouseActions->RowSelectPersistent()) G.SetRowSelect(target, true);
    }
  }
  G.FSelChange = false;
}

void TGridSelector::UnSelectRows(int RowIndex, int RCount) {
  if (G.FMouseActions->DisjunctRowSelect())
    for (int r = RowIndex; r < RowIndex + RCount; ++r) {
      if (r < 0 || r >= G.RowCount()) continue;
      G.SetRowSelect(G.FMouseActions->RowSelectPersistent() ? G.DisplToRealRow(r) : r, false);
    }
  G.FSelChange = false;
}

void TGridSelector::SelectCols(int ColIndex, int CCount) {
  if (!G.FMouseActions->DisjunctColSelect()) {
    // In rectangle mode the columns are selected over every row from the first non-fixed one.
    G.SetSelection({ColIndex, G.FixedRows(), ColIndex + CCount - 1, G.RowCount() - 1});
    return;
  }
  for (int c = ColIndex; c < ColIndex + CCount; ++c)
    if (c >= 0 && c < G.ColCount()) G.SetColSelect(c, true);
}

void TGridSelector::UnSelectCols(int ColIndex, int CCount) {
  if (!G.FMouseActions->DisjunctColSelect()) return;
  for (int c = ColIndex; c < ColIndex + CCount; ++c)
    if (c >= 0 && c < G.ColCount()) G.SetColSelect(c, false);
}

void TGridSelector::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow) {
  // The current cell moves first, so the To corner becomes the focused end of the range.
  G.SetRow(ToRow);
  G.SetCol(ToCol);
  G.SelectBetween({ToCol, ToRow}, {FromCol, FromRow});
}

void TGridSelector::ClearRowSelect() {
  for (int r : G.FRowSel.Clear()) G.RepaintRow(r);
  G.FSelectedRows.Clear();
}

void TGridSelector::ClearColSelect() {
  for (int c : G.FColSel.Clear())
    if (c < G.ColCount()) G.RepaintCol(c);
}

void TGridSelector::ClearSelectedCells() {
  G.FocusCell(G.FixedCols(), G.FixedRows());
  G.FCellSel.Clear();
  G.Invalidate();
}

void TGridSelector::ClearModifiedRows() {
  G.FModifiedRows.Clear();
  G.Invalidate();
}

void TGridSelector::HideSelection() {
  // The framework keeps its selection inside the grid: it stays where it is,
  // and every selection query reads it as lying outside the grid until it
  // moves or is shown again.
  G.FOldSelection = G.Selection();
  G.FSelHidden = true;
  G.Invalidate();
}

void TGridSelector::UnHideSelection() {
  G.FSelHidden = false;
  // The saved selection comes back only if it still fits. Otherwise a single cell at the first
  // non-fixed column and row is selected, or at 0 when FixedRowAlways or FixedColAlways leave only
  // fixed lines.
  if (G.FOldSelection.Top < G.RowCount() && G.FOldSelection.Left < G.ColCount()) {
    G.SetSelection(G.FOldSelection);
    return;
  }
  int top = (G.FixedRowAlways && G.FixedRows() == G.RowCount()) ? 0 : G.FixedRows();
  int left = (G.FixedColAlways && G.FixedCols() == G.ColCount()) ? 0 : G.FixedCols();
  G.SetSelection({left, top, left, top});
}

void TGridSelector::SelectionToRowSelect(bool All) {
  TGridRect s = G.SelectionRect();
  // Fixed footers are left out. With All set, rows outside the range are deselected too, rather
  // than left as they were.
  if (s.Bottom >= G.RowCount() - G.FFixedFooters) s.Bottom = G.RowCount() - G.FFixedFooters - 1;
  for (int r = G.FixedRows(); r < G.RowCount(); ++r) {
    bool inside = r >= s.Top && r <= s.Bottom;
    if (!inside && !All) continue;
    G.SetRowSelect(G.FMouseActions->RowSelectPersistent() ? G.DisplToRealRow(r) : r, inside);
  }
  // Hidden rows are repainted through a full invalidate.
  if (G.NumHiddenRows() > 0) G.Invalidate();
}

void TGridSelector::SelectionToColSelect(bool All) {
  TGridRect s = G.SelectionRect();
  for (int c = G.FixedCols(); c < G.ColCount(); ++c) {
    bool inside = c >= s.Left && c <= s.Right;
    // With All set, columns outside the range are deselected.
    if (inside || All) G.SetColSelect(c, inside);
  }
}
