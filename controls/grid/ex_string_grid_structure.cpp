// The column index maps and the raw row moves over all real columns;
// inserting, removing and clearing rows and columns is TGridStructure's work,
// hiding columns and rows is in grid_hider.cpp.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/structure/grid_structure.h"

void TExStringGrid::EnsureColTables(int n) const {
  // The table only grows, zero-filling new entries; it never shrinks.
  if (int(FAllColWidths.size()) < n) FAllColWidths.resize(size_t(n), 0);
}

int TExStringGrid::RealToDisplCol(int a) const {
  // Without a map, and for column 0, negative columns and columns from kHideableCols on, real and
  // display indices are the same; only the other columns go through the map.
  return FColMap.Empty() || a <= 0 || a >= kHideableCols ? a : FColMap.RealToDispl(a);
}

int TExStringGrid::DisplToRealCol(int d) const {
  if (FColMap.Empty() || d >= kHideableCols) return d;
  const int r = FColMap.DisplToReal(d);
  // A mapped result that is negative, beyond kHideableCols or beyond the real columns falls back
  // to column 0.
  return r < 0 || r >= kHideableCols || r >= TotalColCount() ? 0 : r;
}

void TExStringGrid::MoveStoreRow(int from, int to) {
  // Store to store with one repaint of the row: a filter moves every row it keeps.
  Store().MoveRowCells(from, to, TotalColCount());
  StoreRowPlaced(to);
}

void TExStringGrid::PutStoreRow(int r, std::vector<THiddenCell> cells) {
  Store().PutRow(r, std::move(cells));
  StoreRowPlaced(r);
}

void TExStringGrid::StoreRowPlaced(int r) {
  // The property object of each hidden cell is given its new place, so its owner coordinates
  // follow the row that now holds it.
  if (const auto* row = Store().RowAt(r))
    for (int c = 0; c < int(row->size()); ++c)
      if (auto* p = HiddenProps((*row)[size_t(c)])) {
        p->OwnerCol = c;
        p->OwnerRow = r;
      }
  InvalidateRow(r);
  // While editing the current row, the current cell's text is written back through the base setter
  // as a copy; the column check keeps this within the real columns.
  if (EditorMode() && Row() == r && Col() < TotalColCount())
    TStringGrid::SetCells(Col(), r, std::string(TStringGrid::Cells(Col(), r)));
}

void TExStringGrid::ClearStoreRow(int r) {
  // Text and object pointer are emptied across all real columns, with no repaint and nothing freed
  // here.
  for (int c = 0; c < TotalColCount(); ++c) {
    TStringGrid::SetCells(c, r, "");
    TStringGrid::SetObjects(c, r, nullptr);
  }
}

// ---- row and column edit operations ----

void TExStringGrid::InsertRowsCore(int RowIndex, int RCount, bool UpdateCellControls) {
  // The Core variants and the others all hand their arguments to a fresh TGridStructure; any
  // checks or notifications they add are decided there.
  TGridStructure(*this).InsertRowsCore(RowIndex, RCount, UpdateCellControls);
}

void TExStringGrid::DeleteRowsCore(int RowIndex, int RCount, bool UpdateCellControls) {
  TGridStructure(*this).DeleteRowsCore(RowIndex, RCount, UpdateCellControls);
}

void TExStringGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls) {
  TGridStructure(*this).InsertRows(RowIndex, RCount, UpdateCellControls);
}

void TExStringGrid::RemoveRows(int RowIndex, int RCount) {
  TGridStructure(*this).RemoveRows(RowIndex, RCount);
}

void TExStringGrid::RemoveRowsEx(int RowIndex, int RCount) {
  TGridStructure(*this).RemoveRowsEx(RowIndex, RCount);
}

void TExStringGrid::InsertCols(int ColIndex, int CCount) {
  TGridStructure(*this).InsertCols(ColIndex, CCount);
}

void TExStringGrid::RemoveCols(int ColIndex, int CCount) {
  TGridStructure(*this).RemoveCols(ColIndex, CCount);
}

void TExStringGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) {
  TGridStructure(*this).ClearRect(ACol1, ARow1, ACol2, ARow2);
}

void TExStringGrid::ClearRows(int RowIndex, int RCount) { TGridStructure(*this).ClearRows(RowIndex, RCount); }

void TExStringGrid::ClearCols(int ColIndex, int CCount) { TGridStructure(*this).ClearCols(ColIndex, CCount); }

void TExStringGrid::ClearNormalCells() { TGridStructure(*this).ClearNormalCells(); }

void TExStringGrid::Clear() { TGridStructure(*this).Clear(); }

void TExStringGrid::ClearAll() { TGridStructure(*this).ClearAll(); }

void TExStringGrid::RemoveRowsInternal(int ARow, int Count) {
  TGridStructure(*this).RemoveRowsInternal(ARow, Count);
}

void TExStringGrid::RemoveSelectedRows() { TGridStructure(*this).RemoveSelectedRows(); }

int TExStringGrid::RemoveDuplicates(int ACol, bool CaseSensitive) {
  // The result is TGridStructure's count, passed back unchanged.
  return TGridStructure(*this).RemoveDuplicates(ACol, CaseSensitive);
}
