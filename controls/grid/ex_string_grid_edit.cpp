// Merging and splitting runs of equal cells forward to TGridCellMerger; the
// bulk edits are in grid_bulk_edits.cpp.
#include "controls/grid/cells/grid_cell_merger.h"
#include "controls/grid/ex_string_grid.h"

void TExStringGrid::MergeColumnCells(int ColIndex, bool MainMerge) {
  TGridCellMerger(*this).MergeColumnCells(ColIndex, MainMerge);
}
void TExStringGrid::MergeRowCells(int RowIndex, bool MainMerge) {
  TGridCellMerger(*this).MergeRowCells(RowIndex, MainMerge);
}
void TExStringGrid::SplitColumnCells(int ColIndex) { TGridCellMerger(*this).SplitColumnCells(ColIndex); }
void TExStringGrid::SplitRowCells(int RowIndex) { TGridCellMerger(*this).SplitRowCells(RowIndex); }
void TExStringGrid::SplitAllCells() { TGridCellMerger(*this).SplitAllCells(); }
