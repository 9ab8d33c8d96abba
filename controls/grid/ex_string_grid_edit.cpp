// The bulk edits forward to TGridBulkEdits, merging and splitting runs of
// equal cells to TGridCellMerger.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_bulk_edits.h"
#include "controls/grid/grid_cell_merger.h"

void TExStringGrid::AddRow() { TGridBulkEdits(*this).AddRow(); }
void TExStringGrid::ClearNormalRows(int RowIndex, int RCount) {
  TGridBulkEdits(*this).ClearNormalRows(RowIndex, RCount);
}
void TExStringGrid::ClearNormalCols(int ColIndex, int CCount) {
  TGridBulkEdits(*this).ClearNormalCols(ColIndex, CCount);
}
void TExStringGrid::ClearSelection() { TGridBulkEdits(*this).ClearSelection(); }
void TExStringGrid::RemoveUnSelectedRows() { TGridBulkEdits(*this).RemoveUnSelectedRows(); }
void TExStringGrid::HideSelectedRows() { TGridBulkEdits(*this).HideSelectedRows(); }
void TExStringGrid::HideUnSelectedRows() { TGridBulkEdits(*this).HideUnSelectedRows(); }
void TExStringGrid::RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked) {
  TGridBulkEdits(*this).RemoveCheckedRows(CheckBoxColumn, RemoveChecked);
}
void TExStringGrid::RemoveSelectedCols() { TGridBulkEdits(*this).RemoveSelectedCols(); }
void TExStringGrid::RemoveUnSelectedCols() { TGridBulkEdits(*this).RemoveUnSelectedCols(); }
void TExStringGrid::MergeCols(int ColIndex1, int ColIndex2, const std::string& Separator) {
  TGridBulkEdits(*this).MergeCols(ColIndex1, ColIndex2, Separator);
}
void TExStringGrid::TrimRect(int ACol1, int ARow1, int ACol2, int ARow2) {
  TGridBulkEdits(*this).TrimRect(ACol1, ARow1, ACol2, ARow2);
}
void TExStringGrid::ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor) {
  TGridBulkEdits(*this).ColorRect(ACol1, ARow1, ACol2, ARow2, AColor);
}
bool TExStringGrid::IsCell(const std::string& SubStr, int& ACol, int& ARow) {
  return TGridBulkEdits(*this).IsCell(SubStr, ACol, ARow);
}
void TExStringGrid::MergeColumnCells(int ColIndex, bool MainMerge) {
  TGridCellMerger(*this).MergeColumnCells(ColIndex, MainMerge);
}
void TExStringGrid::MergeRowCells(int RowIndex, bool MainMerge) {
  TGridCellMerger(*this).MergeRowCells(RowIndex, MainMerge);
}
void TExStringGrid::SplitColumnCells(int ColIndex) { TGridCellMerger(*this).SplitColumnCells(ColIndex); }
void TExStringGrid::SplitRowCells(int RowIndex) { TGridCellMerger(*this).SplitRowCells(RowIndex); }
void TExStringGrid::SplitAllCells() { TGridCellMerger(*this).SplitAllCells(); }
