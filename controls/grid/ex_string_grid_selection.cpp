// The selection members forward to TGridSelectionReader and TGridSelector,
// the repaint requests to TGridRepainter.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_repaint.h"
#include "controls/grid/grid_selection.h"

bool TExStringGrid::RowSelect(int ARow) const { return TGridSelectionReader(*this).RowSelect(ARow); }
TGridRect TExStringGrid::SelectionRect() const { return TGridSelectionReader(*this).SelectionRect(); }
bool TExStringGrid::SelectedCells(int i, int j) const {
  return TGridSelectionReader(*this).SelectedCells(i, j);
}
int TExStringGrid::SelectedRow(int i) const { return TGridSelectionReader(*this).SelectedRow(i); }
int TExStringGrid::RowSelectCount() const { return TGridSelectionReader(*this).RowSelectCount(); }
int TExStringGrid::ColSelectCount() const { return TGridSelectionReader(*this).ColSelectCount(); }
int TExStringGrid::SelectedRowCount() const { return TGridSelectionReader(*this).SelectedRowCount(); }
int TExStringGrid::SelectedColCount() const { return TGridSelectionReader(*this).SelectedColCount(); }
void TExStringGrid::SetRowSelect(int ARow, bool Value) { TGridSelector(*this).SetRowSelect(ARow, Value); }
bool TExStringGrid::ColSelect(int ACol) { return TGridSelector(*this).ColSelect(ACol); }
void TExStringGrid::SetColSelect(int ACol, bool Value) { TGridSelector(*this).SetColSelect(ACol, Value); }
void TExStringGrid::SetSelectedCells(int i, int j, bool Value) {
  TGridSelector(*this).SetSelectedCells(i, j, Value);
}
void TExStringGrid::SetRowModified(int ARow, bool Value) { TGridSelector(*this).SetRowModified(ARow, Value); }
void TExStringGrid::SetRowEnabled(int ARow, bool Value) { TGridSelector(*this).SetRowEnabled(ARow, Value); }
int TExStringGrid::SelectedCellsCount() { return TGridSelector(*this).SelectedCellsCount(); }
void TExStringGrid::SelectRows(int RowIndex, int RCount) {
  TGridSelector(*this).SelectRows(RowIndex, RCount);
}
void TExStringGrid::UnSelectRows(int RowIndex, int RCount) {
  TGridSelector(*this).UnSelectRows(RowIndex, RCount);
}
void TExStringGrid::SelectCols(int ColIndex, int CCount) {
  TGridSelector(*this).SelectCols(ColIndex, CCount);
}
void TExStringGrid::UnSelectCols(int ColIndex, int CCount) {
  TGridSelector(*this).UnSelectCols(ColIndex, CCount);
}
void TExStringGrid::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow) {
  TGridSelector(*this).SelectRange(FromCol, ToCol, FromRow, ToRow);
}
void TExStringGrid::ClearRowSelect() { TGridSelector(*this).ClearRowSelect(); }
void TExStringGrid::ClearColSelect() { TGridSelector(*this).ClearColSelect(); }
void TExStringGrid::ClearSelectedCells() { TGridSelector(*this).ClearSelectedCells(); }
void TExStringGrid::ClearModifiedRows() { TGridSelector(*this).ClearModifiedRows(); }
void TExStringGrid::HideSelection() { TGridSelector(*this).HideSelection(); }
void TExStringGrid::UnHideSelection() { TGridSelector(*this).UnHideSelection(); }
void TExStringGrid::SelectionToRowSelect(bool All) { TGridSelector(*this).SelectionToRowSelect(All); }
void TExStringGrid::SelectionToColSelect(bool All) { TGridSelector(*this).SelectionToColSelect(All); }
void TExStringGrid::RepaintRow(int ARow) { TGridRepainter(*this).RepaintRow(ARow); }
void TExStringGrid::RepaintCol(int ACol) { TGridRepainter(*this).RepaintCol(ACol); }
void TExStringGrid::RepaintRect(const TGridRect& r) { TGridRepainter(*this).RepaintRect(r); }

bool TExStringGrid::RowModified(int ARow) const { return FModifiedRows.IsSet(ARow); }

bool TExStringGrid::RowEnabled(int ARow) const { return !FDisabledRows.IsSet(ARow); }

int TExStringGrid::ModifiedRowCount() const { return FModifiedRows.CountSet(); }

void TExStringGrid::GotoCell(int ACol, int ARow) {
  SetRow(ARow);
  SetCol(ACol);
}

void TExStringGrid::FocusCell(int ACol, int ARow) { SetSelection({ACol, ARow, ACol, ARow}); }
