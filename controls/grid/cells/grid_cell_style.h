#pragma once
// A cell's own look before the events have their say: the active-cell
// headers, the colours and font its property record sets, the group header
// and summary lines, the defaults a new property record starts from, and
// the cell's font over the grid's. The grid keeps the per-cell hooks as its
// public face; this class does the work.
#include "controls/grid/model/grid_types.h"

class TExStringGrid;

class TGridCellStyle {
 public:
  explicit TGridCellStyle(TExStringGrid& g) : G(g) {}
  // Real column, displayed row; OnGetCellColor has the last word.
  void CellColor(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TGridDrawState AState);
  // The summary's line wins over the header's; OnGetCellBorder has the last word.
  void CellBorder(int ACol, int ARow, TCellBorders& Borders, TPen& APen);
  // Over the base grid's defaults: the grid's alignment and word wrap; a new
  // property record never takes a fixed or banded colour as its own.
  void CellDefaults(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TColor& AColorTo, TAlignment& HA, TVAlignment& VA,
                    bool& WW);
  TFont CellFont(int i, int j);

 private:
  TExStringGrid& G;
};
