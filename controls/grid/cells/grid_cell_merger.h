#pragma once
// Merging runs of equal cells in a column or row into one cell, and splitting
// merged cells again.
class TExStringGrid;

class TGridCellMerger {
 public:
  explicit TGridCellMerger(TExStringGrid& g) : G(g) {}
  // MainMerge: runs merge on equal text alone; otherwise their rows (columns)
  // must span alike too.
  void MergeColumnCells(int ColIndex, bool MainMerge);
  void MergeRowCells(int RowIndex, bool MainMerge);
  void SplitColumnCells(int ColIndex);
  void SplitRowCells(int RowIndex);
  void SplitAllCells();

 private:
  TExStringGrid& G;
};
