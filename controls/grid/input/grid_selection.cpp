// The rectangle and the disjunct selections of a grid (cells, rows, columns)
// and the modified and disabled rows: what is selected, and changing it.
#include <algorithm>
#include <cstdlib>

#include "controls/grid/ex_string_grid.h"
#include "platform/core/text.h"

// ---- what is selected ----

bool TExStringGrid::RowSelect(int ARow) const {
  // In disjunct mode the row bits answer. Their valid indexes run up to RowCount plus the hidden
  // rows, and with RowSelectPersistent no bound is checked at all.
  if (FMouseActions->DisjunctRowSelect()) {
    if (!FMouseActions->RowSelectPersistent() && (ARow < 0 || ARow >= RowCount() + NumHiddenRows()))
      throw EGridError("Invalid row " + IntToStr(ARow) + " accessed");
    return FRowSel.IsSelected(ARow);
  }
  // The row counts as selected when it lies between Top and Bottom in either order. A hidden
  // selection starts at RowCount, so no row below RowCount matches it.
  TGridRect s = SelectionRect();
  return ARow >= std::min(s.Top, s.Bottom) && ARow <= std::max(s.Top, s.Bottom);
}

// A hidden selection is reported as the one-cell rectangle just past the last column and row, so
// range tests on it find no real cell.
TGridRect TExStringGrid::SelectionRect() const {
  if (SelectionHidden()) return {ColCount(), RowCount(), ColCount(), RowCount()};
  return Selection();
}

// i is the column and j the row. The disjunct cell set answers in that mode; otherwise the test is
// the rectangle, taken in either orientation.
bool TExStringGrid::SelectedCells(int i, int j) const {
  if (FMouseActions->DisjunctCellSelect()) return FCellSel.Has(i, j);
  TGridRect s = SelectionRect();
  return i >= std::min(s.Left, s.Right) && i <= std::max(s.Left, s.Right) && j >= std::min(s.Top, s.Bottom) &&
         j <= std::max(s.Top, s.Bottom);
}

int TExStringGrid::SelectedRow(int i) const {
  if (FMouseActions->DisjunctRowSelect())
    return (i >= 0 && i < FSelectedRows.Count()) ? FSelectedRows[i] : -1;
  TGridRect s = SelectionRect();
  int r = std::min(s.Top, s.Bottom) + i;
  return (i >= 0 && r <= std::max(s.Top, s.Bottom)) ? r : -1;
}

// Disjunct mode counts the row bits up to RowCount plus the hidden rows. Rectangle mode gives the
// height, so Top 2 with Bottom 5 gives 4.
int TExStringGrid::RowSelectCount() const {
  if (FMouseActions->DisjunctRowSelect()) {
    return FRowSel.Count(RowCount() + NumHiddenRows());
  }
  TGridRect s = SelectionRect();
  return std::abs(s.Bottom - s.Top) + 1;
}

int TExStringGrid::ColSelectCount() const {
  if (FMouseActions->DisjunctColSelect()) {
    return FColSel.Count(FColSel.Size());
  }
  TGridRect s = SelectionRect();
  return s.Right - s.Left + 1;
}

// Unlike RowSelectCount, this cuts the rectangle before the fixed footers and widens it by merged
// cells.
int TExStringGrid::SelectedRowCount() const {
  if (FMouseActions->DisjunctRowSelect()) return FSelectedRows.Count();
  TGridRect s = SelectionRect();
  // Footer rows are not counted: with 20 rows and 2 footers, Bottom is cut to 17.
  if (s.Bottom >= RowCount() - FFixedFooters) s.Bottom = RowCount() - FFixedFooters - 1;
  // A merged cell at the top-left that reaches past Bottom counts its own span plus one. For
  // example, top 3, span 4 and bottom 5 give 3+4 > 5, so the result is 5.
  if (IsMergedCell(s.Left, s.Top)) {
    int sp = CellSpan(s.Left, s.Top).Y;
    return (s.Top + sp > s.Bottom) ? sp + 1 : std::abs(s.Top - s.Bottom) + 1;
  }
  // A merged cell at the bottom adds its span below Bottom: top 3, bottom 5 and span 2 give 2+2+1
  // = 5.
  if (IsMergedCell(s.Left, s.Bottom)) return std::abs(s.Top - s.Bottom) + CellSpan(s.Left, s.Bottom).Y + 1;
  return std::abs(s.Top - s.Bottom) + 1;
}

int TExStringGrid::SelectedColCount() const {
  if (FMouseActions->DisjunctColSelect()) return FColSel.Size();
  TGridRect s = SelectionRect();
  // The merged-cell widening works as in SelectedRowCount, but along the columns and without a
  // footer cut.
  if (IsMergedCell(s.Left, s.Top)) {
    int sp = CellSpan(s.Left, s.Top).X;
    return (s.Left + sp > s.Right) ? sp + 1 : std::abs(s.Left - s.Right) + 1;
  }
  if (IsMergedCell(s.Right, s.Top)) return std::abs(s.Left - s.Right) + CellSpan(s.Right, s.Top).X + 1;
  return std::abs(s.Left - s.Right) + 1;
}

// ---- changing the selection ----

void TExStringGrid::SetRowSelect(int ARow, bool Value) {
  // A grid holding only fixed rows skips the upper bound, so a row past the end can still be
  // marked.
  if (ARow < 0 || (ARow >= RowCount() + NumHiddenRows() && RowCount() > FixedRows()))
    throw EGridError(kErrInvalidRow);
  // OnRowDisjunctSelect is asked only for a real change, or for a row beyond the bit set. Clearing
  // allow vetoes the change and also skips OnRowDisjunctSelected.
  if (OnRowDisjunctSelect && (ARow >= FRowSel.Size() || FRowSel.IsSelected(ARow) != Value)) {
    bool allow = true;
    OnRowDisjunctSelect(this, ARow, Value, allow);
    if (!allow) return;
  }
  // The row is repainted only when Set returns true.
  if (FRowSel.Set(ARow, Value)) RepaintRow(ARow);
  // FSelectedRows keeps the selection order with no duplicates and never holds fixed rows.
  // Unselecting removes every copy of the row.
  if (Value) {
    if (!FSelectedRows.HasValue(ARow) && ARow >= FixedRows()) FSelectedRows.Add(ARow);
  } else {
    while (FSelectedRows.HasValue(ARow)) FSelectedRows.DeleteValue(ARow);
  }
  // This event fires even when the row's state did not change.
  if (OnRowDisjunctSelected) OnRowDisjunctSelected(this, ARow);
}

bool TExStringGrid::ColSelect(int ACol) {
  if (ACol < 0 || ACol >= ColCount()) throw EGridError(kErrInvalidColumn);
  // The bit set is reserved up to ACol before it is read, which is why this getter is not const.
  FColSel.Reserve(ACol + 1);
  return FColSel.IsSelected(ACol);
}

void TExStringGrid::SetColSelect(int ACol, bool Value) {
  if (ACol < 0 || ACol >= ColCount()) throw EGridError(kErrInvalidColumn);
  if (FColSel.Set(ACol, Value)) RepaintCol(ACol);
}

void TExStringGrid::SetSelectedCells(int i, int j, bool Value) {
  // No bounds check is made here; i is the column and j the row.
  if (FCellSel.Set(i, j, Value)) RepaintCell(i, j);
}

void TExStringGrid::SetRowModified(int ARow, bool Value) {
  if (ARow < 0) throw EGridError(kErrInvalidRow);
  FModifiedRows.Set(ARow, Value);
  // Only the row's first cell is repainted.
  RepaintCell(0, ARow);
}

void TExStringGrid::SetRowEnabled(int ARow, bool Value) {
  if (ARow < 0) throw EGridError(kErrInvalidRow);
  // Changing the current row, even to enable it, first moves the cursor to the first other enabled
  // normal row. If there is none, the cursor stays.
  if (ARow == Row()) {
    for (int r = FixedRows(); r < RowCount(); ++r)
      if (r != ARow && RowEnabled(r)) {
        SetRow(r);
        break;
      }
  }
  // Once set here, FUseEnabledRows stays set; the bits store the disabled state, which is the
  // inverse of Value.
  FUseEnabledRows = true;
  FDisabledRows.Set(ARow, !Value);
  RepaintRow(ARow);
}

int TExStringGrid::SelectedCellsCount() {
  if (FMouseActions->DisjunctCellSelect()) return FCellSel.Count();
  // In rectangle mode the cell set is rebuilt from the rectangle, or emptied when the selection is
  // hidden, so that its Count answers. This overwrites any earlier disjunct cells.
  if (SelectionHidden()) FCellSel.Clear();
  else FCellSel.Assign(Selection());
  return FCellSel.Count();
}

void TExStringGrid::SelectRows(int RowIndex, int RCount) {
  // The count is cut to the rows that exist: RowIndex 8 with RCount 5 in 10 rows gives 2.
  if (RowIndex + RCount > RowCount()) RCount = RowCount() - RowIndex;
  if (RCount <= 0 || RowIndex < 0) {
    FSelChange = false;
    return;
  }
  if (!FMouseActions->DisjunctRowSelect()) {
    // Rectangle mode selects whole rows, from the first normal column to the last column.
    SetSelection({FixedCols(), RowIndex, ColCount() - 1, RowIndex + RCount - 1});
  } else {
    for (int r = RowIndex; r < RowIndex + RCount; ++r) {
      // With RowSelectPersistent the displayed row maps to its real row, which may lie past
      // RowCount, so the bound is not applied.
      int target = FMouseActions->RowSelectPersistent() ? DisplToRealRow(r) : r;
      if (target < RowCount() || FMouseActions->RowSelectPersistent()) SetRowSelect(target, true);
    }
  }
  FSelChange = false;
}

void TExStringGrid::UnSelectRows(int RowIndex, int RCount) {
  // Only disjunct mode has rows to unselect. Displayed rows outside the grid are skipped before
  // they are mapped.
  if (FMouseActions->DisjunctRowSelect())
    for (int r = RowIndex; r < RowIndex + RCount; ++r) {
      if (r < 0 || r >= RowCount()) continue;
      SetRowSelect(FMouseActions->RowSelectPersistent() ? DisplToRealRow(r) : r, false);
    }
  FSelChange = false;
}

void TExStringGrid::SelectCols(int ColIndex, int CCount) {
  if (!FMouseActions->DisjunctColSelect()) {
    SetSelection({ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - 1});
    return;
  }
  // Columns outside the grid are skipped one at a time, and the rest of the range is still set.
  for (int c = ColIndex; c < ColIndex + CCount; ++c)
    if (c >= 0 && c < ColCount()) SetColSelect(c, true);
}

void TExStringGrid::UnSelectCols(int ColIndex, int CCount) {
  if (!FMouseActions->DisjunctColSelect()) return;
  for (int c = ColIndex; c < ColIndex + CCount; ++c)
    if (c >= 0 && c < ColCount()) SetColSelect(c, false);
}

void TExStringGrid::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow) {
  // The current cell moves to the To corner first, and SelectBetween then spans from there to the
  // From corner.
  SetRow(ToRow);
  SetCol(ToCol);
  SelectBetween({ToCol, ToRow}, {FromCol, FromRow});
}

void TExStringGrid::ClearRowSelect() {
  // Each index that Clear returns is repainted, and the selection order is dropped as well.
  for (int r : FRowSel.Clear()) RepaintRow(r);
  FSelectedRows.Clear();
}

void TExStringGrid::ClearColSelect() {
  // Indexes at or past the current column count are not repainted.
  for (int c : FColSel.Clear())
    if (c < ColCount()) RepaintCol(c);
}

void TExStringGrid::ClearSelectedCells() {
  // Focus goes to the first normal cell before the set is emptied, and then the whole grid
  // repaints.
  FocusCell(FixedCols(), FixedRows());
  FCellSel.Clear();
  Invalidate();
}

void TExStringGrid::ClearModifiedRows() {
  FModifiedRows.Clear();
  Invalidate();
}

void TExStringGrid::HideSelection() {
  // The framework keeps its selection inside the grid: it stays where it is,
  // and every selection query reads it as lying outside the grid until it
  // moves or is shown again.
  FOldSelection = Selection();
  FSelHidden = true;
  Invalidate();
}

void TExStringGrid::UnHideSelection() {
  FSelHidden = false;
  // The saved selection comes back when its top-left is still inside the grid. After lines were
  // removed, it falls back to a single cell.
  if (FOldSelection.Top < RowCount() && FOldSelection.Left < ColCount()) {
    SetSelection(FOldSelection);
    return;
  }
  int top = (FixedRowAlways && FixedRows() == RowCount()) ? 0 : FixedRows();
  int left = (FixedColAlways && FixedCols() == ColCount()) ? 0 : FixedCols();
  SetSelection({left, top, left, top});
}

void TExStringGrid::SelectionToRowSelect(bool All) {
  TGridRect s = SelectionRect();
  if (s.Bottom >= RowCount() - FFixedFooters) s.Bottom = RowCount() - FFixedFooters - 1;
  // With All, every normal row is written and rows outside the selection are unselected. Without
  // it, rows outside are left as they are. Rows are compared as displayed and written as real rows
  // when persistent.
  for (int r = FixedRows(); r < RowCount(); ++r) {
    bool inside = r >= s.Top && r <= s.Bottom;
    if (!inside && !All) continue;
    SetRowSelect(FMouseActions->RowSelectPersistent() ? DisplToRealRow(r) : r, inside);
  }
  if (NumHiddenRows() > 0) Invalidate();
}

void TExStringGrid::SelectionToColSelect(bool All) {
  TGridRect s = SelectionRect();
  // Same as SelectionToRowSelect, for columns, with no footer cut and no mapping.
  for (int c = FixedCols(); c < ColCount(); ++c) {
    bool inside = c >= s.Left && c <= s.Right;
    if (inside || All) SetColSelect(c, inside);
  }
}
