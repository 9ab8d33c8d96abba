#pragma once
// Moving and swapping the columns and rows of a grid: the cells (text and
// property object) go with their line over all real columns, the sizes, the
// hidden-column flags and the cell controls where the settings say so, and
// what a move keeps in step besides (the sort column and indexes, the current
// column, the footer, a synchronised grid, the move events). The grid keeps
// the members as its public face; the mover, made once with the grid, keeps
// whether a synchronised grid's move is being followed.
struct TGridCoord;
class TExStringGrid;

class TGridMover {
 public:
  explicit TGridMover(TExStringGrid& g) : G(g) {}
  TGridMover(const TGridMover&) = delete;
  TGridMover& operator=(const TGridMover&) = delete;
  void MoveColumn(int FromIndex, int ToIndex);
  void MoveRow(int FromIndex, int ToIndex);
  void MoveRows(int FromIndex, int ToIndex, int Count);
  void SwapCells(TGridCoord a, TGridCoord b);
  void SwapColumns(int ACol1, int ACol2);
  void SwapRows(int ARow1, int ARow2);
  void SortSwapRows(int ARow1, int ARow2);

 private:
  // What a column (row) move keeps in step besides the cells and sizes; F and
  // T are the real columns.
  void ColumnMovedSteps(int FromIndex, int ToIndex, int F, int T);
  void RowMovedSteps(int FromIndex, int ToIndex);
  // Swaps two stored cells, text and property object, keeping the objects'
  // owner fields true.
  void SwapStoreCells(int c1, int r1, int c2, int r2);
  TExStringGrid& G;
  // Set on the partner while a synchronised grid moves its own line.
  bool FSyncedMove = false;
};
