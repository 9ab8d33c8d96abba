#pragma once
// Controls placed in cells: the list of them rebuilt from the cells, and each
// laid on its cell, or hidden while its row or column is hidden or scrolled
// out of view; the cell's scroll bar follows the current cell.
class TExStringGrid;

class TGridCellControls {
 public:
  explicit TGridCellControls(TExStringGrid& g) : G(g) {}
  void Update(bool RebuildList);

 private:
  TExStringGrid& G;
};
