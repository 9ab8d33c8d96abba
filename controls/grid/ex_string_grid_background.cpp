// The grid's background picture or gradient: the work is TGridBackgroundPaint's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/looks/grid_background_paint.h"

// Each call builds a new TGridBackgroundPaint over the grid, the canvas and FRowsAbove, and its
// Cell step paints the part of the picture or gradient that lies behind this cell.
void TExStringGrid::PaintCellBackGround(TCanvas& cv, int ACol, int ARow, const TRect& r,
                                        TGridDrawState AState, bool Fixed, bool Selected,
                                        const TCellGraphic* g) {
  TGridBackgroundPaint(*this, cv, FRowsAbove).Cell(ACol, ARow, r, AState, Fixed, Selected, g);
}

// The area past the last cell is painted by the same kind of painter, through its EmptyArea step.
void TExStringGrid::PaintEmptyArea(TCanvas& cv) { TGridBackgroundPaint(*this, cv, FRowsAbove).EmptyArea(); }
