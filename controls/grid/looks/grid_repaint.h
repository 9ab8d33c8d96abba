#pragma once
// Repaint requests for a row, a column or a cell range of a grid: the window
// area of their shown cells is invalidated.
#include "platform/grid/grid.h"

class TExStringGrid;

class TGridRepainter {
 public:
  explicit TGridRepainter(TExStringGrid& g) : G(g) {}
  void RepaintRow(int ARow);
  void RepaintCol(int ACol);
  // Cells r.Left..r.Right, r.Top..r.Bottom; the whole grid when one corner is not shown.
  void RepaintRect(const TGridRect& r);

 private:
  TExStringGrid& G;
};
