#pragma once
// The grid's background picture or gradient: drawn cell by cell under the
// text where the cell has no colour of its own, and in the empty area beyond
// the last column and row. The grid keeps BackGround and its painting steps
// as its face; this class does the work.
#include "controls/grid/model/cell_graphic.h"
#include "platform/gfx/graphics.h"
#include "platform/grid/grid.h"

class TExStringGrid;

// Height of the rows above a row, kept across the cells of one paint: cells
// paint row after row, so each asks one step on from the last.
struct TRowsAboveCache {
  int From = -1, Row = 0, Sum = 0;
  // A new paint starts from scratch.
  void Forget() { From = -1; }
};

class TGridBackgroundPaint {
 public:
  TGridBackgroundPaint(TExStringGrid& g, TCanvas& cv, TRowsAboveCache& rowsAbove)
      : G(g), Cv(cv), RowsAbove(rowsAbove) {}
  // The background in one cell (ACol displayed; r inside the grid lines).
  void Cell(int ACol, int ARow, const TRect& r, TGridDrawState AState, bool Fixed, bool Selected,
            const TCellGraphic* g);
  // The background beyond the last column and row.
  void EmptyArea();

 private:
  // Height of the rows from From up to ARow.
  int RowsAboveHeight(int From, int ARow);
  TExStringGrid& G;
  TCanvas& Cv;
  TRowsAboveCache& RowsAbove;
};
