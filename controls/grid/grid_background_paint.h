#pragma once
// The grid's background picture or gradient: drawn cell by cell under the
// text where the cell has no colour of its own, and in the empty area beyond
// the last column and row. The grid keeps BackGround and its painting steps
// as its face; this class does the work.
#include "controls/grid/model/cell_graphic.h"
#include "platform/gfx/graphics.h"
#include "platform/grid/grid.h"

class TExStringGrid;

class TGridBackgroundPaint {
 public:
  TGridBackgroundPaint(TExStringGrid& g, TCanvas& cv) : G(g), Cv(cv) {}
  // The background in one cell (ACol displayed; r inside the grid lines).
  void Cell(int ACol, int ARow, const TRect& r, TGridDrawState AState, bool Fixed, bool Selected,
            const TCellGraphic* g);
  // The background beyond the last column and row.
  void EmptyArea();

 private:
  // Height of the rows from From up to ARow, kept across the cells of one
  // paint in the grid's FRowsAbove fields.
  int RowsAboveHeight(int From, int ARow);
  TExStringGrid& G;
  TCanvas& Cv;
};
