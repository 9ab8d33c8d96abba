// Sizing columns and rows to their contents (the work is TGridSizer's), their
// sizes as they change (TGridResizer's), running numbers and the widths of
// all columns, hidden ones among them.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/structure/grid_resizer.h"
#include "controls/grid/structure/grid_sizer.h"

// ---- measuring and sizing to contents ----

TSize TExStringGrid::GetCellTextSize(int ACol, int ARow, bool VS, bool SB) {
  // The real column is mapped to its display column here, and the sizer receives both.
  return CalcCellTextSize(ACol, RealToDisplCol(ACol), ARow, VS, SB);
}

TSize TExStringGrid::CalcCellTextSize(int ACol, int DCol, int ARow, bool VS, bool SB) {
  return TGridSizer(*this).CalcCellTextSize(ACol, DCol, ARow, VS, SB);
}

void TExStringGrid::AutoSizeCol(int ACol, int Padding) { TGridSizer(*this).AutoSizeCol(ACol, Padding); }

void TExStringGrid::DoAutoSizeCol(int ACol, bool GrowOnly) {
  TGridSizer(*this).DoAutoSizeCol(ACol, GrowOnly);
}

void TExStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding) {
  TGridSizer(*this).AutoSizeColumns(DoFixedCols, Padding);
}

void TExStringGrid::SetAutoSize(bool v) {
  AutoSize = v;
  // Turning AutoSize on sizes the non-fixed columns at once with a padding of 10, except while
  // loading; turning it off leaves the widths as they are.
  if (v && !FLoading) AutoSizeColumns(false, 10);
}

void TExStringGrid::AutoSizeRow(int ARow, int Padding) { TGridSizer(*this).AutoSizeRow(ARow, Padding); }

void TExStringGrid::DoAutoSizeRow(int ARow, bool GrowOnly, int Padding) {
  TGridSizer(*this).DoAutoSizeRow(ARow, GrowOnly, Padding);
}

void TExStringGrid::AutoSizeRows(bool DoFixedRows, int Padding) {
  TGridSizer(*this).AutoSizeRows(DoFixedRows, Padding);
}

void TExStringGrid::SetRowHeightForLines(int ARow, int Lines, int Extra) {
  TGridSizer(*this).SetRowHeightForLines(ARow, Lines, Extra);
}

void TExStringGrid::AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY) {
  TGridSizer(*this).AutoSizeCells(DoFixedCells, PaddingX, PaddingY);
}

void TExStringGrid::AutoFitColumns(bool DoFixedCells) { TGridSizer(*this).AutoFitColumns(DoFixedCells); }

// SizeToLines takes false for columns and true for rows.
void TExStringGrid::SizeToCols() { TGridSizer(*this).SizeToLines(false); }

void TExStringGrid::SizeToRows() { TGridSizer(*this).SizeToLines(true); }

void TExStringGrid::SizeToCells() { TGridSizer(*this).SizeToCells(); }

// ---- numbering ----

void TExStringGrid::AutoNumberCol(int ACol) {
  // Numbers run from the first row after the fixed rows to the last row before the footers: with
  // 10 rows, 1 fixed row and 1 footer they fill rows 1 to 8.
  if (RowCount() <= 0) return;
  for (const TAutoNumber& n : AutoNumbers(FixedRows(), RowCount() - FixedFooters() - 1, AutoNumberStart,
                                          AutoNumberOffset, AutoNumberDirection))
    SetInts(ACol, n.Index, n.Value);
}

void TExStringGrid::AutoNumberRow(int ARow) {
  if (ColCount() <= 0) return;
  // Columns are numbered the same way, leaving out the fixed columns on the left and on the right.
  for (const TAutoNumber& n : AutoNumbers(FixedCols(), ColCount() - FixedRightCols() - 1, AutoNumberStart,
                                          AutoNumberOffset, AutoNumberDirection))
    SetInts(n.Index, ARow, n.Value);
}

// ---- stretching and size changes ----

void TExStringGrid::StretchColumnToClient(int Index) { FResizer.StretchColumnToClient(Index); }

void TExStringGrid::Resize() { FResizer.Resize(); }

void TExStringGrid::DoUpdateColumnSize(int ACol, int& AWidth) {
  if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

// The auto-size path raises the same OnUpdateColumnSize event as DoUpdateColumnSize, so one
// handler sees both.
void TExStringGrid::DoUpdateAutoColumnSize(int ACol, int& AWidth) {
  if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

void TExStringGrid::ColWidthsChanged() { FResizer.ColWidthsChanged(); }

void TExStringGrid::RowHeightsChanged() { FResizer.RowHeightsChanged(); }

void TExStringGrid::MouseDownSizing(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FResizer.MouseDownSizing(Button, Shift, X, Y);
}

void TExStringGrid::MouseUpSizing(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FResizer.MouseUpSizing(Button, Shift, X, Y);
}

// ---- the widths of all columns ----

int TExStringGrid::AllColWidths(int i) const {
  // The table grows to hold column i, zero-filled, even from this const member. A hidden column's
  // width comes from the table, and a shown column's width from the live grid at its display
  // index.
  EnsureColTables(i + 1);
  if (IsHiddenColumn(i)) return FAllColWidths[size_t(i)];
  return ColWidths(RealToDisplCol(i));
}

void TExStringGrid::SetAllColWidths(int i, int Value) {
  EnsureColTables(i + 1);
  // The table always takes the value; only a shown column also changes its live width, at its
  // display index.
  FAllColWidths[size_t(i)] = Value;
  if (!IsHiddenColumn(i)) SetColWidths(RealToDisplCol(i), Value);
}

void TExStringGrid::InitOrigColSizes() {
  FOrigColSizes.Clear();
  // The current width of every column and the control's width are recorded afresh, replacing any
  // earlier list.
  for (int c = 0; c < ColCount(); ++c) FOrigColSizes.Add(ColWidths(c));
  FOldSize = Width();
}
