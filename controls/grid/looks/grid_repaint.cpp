// Repaint requests for rows, columns and cell ranges.
#include "controls/grid/looks/grid_repaint.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"

void TGridRepainter::RepaintRow(int ARow) {
  // Column 0 up to the column after the last visible one (capped at the last column) is
  // invalidated, so the fixed columns and a partly shown column are included: LeftCol 3, 5
  // visible, 20 columns gives columns 0 to 8.
  if (ARow < 0 || ARow >= G.RowCount()) return;
  TRect a = G.CellRect(0, ARow),
        b = G.CellRect(std::min(G.ColCount() - 1, G.LeftCol() + G.VisibleColCount()), ARow);
  TRect u{a.Left, a.Top, std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
  G.InvalidateRect(u);
}

void TGridRepainter::RepaintCol(int ACol) {
  // Rows from TopRow to the row after the last visible one, capped at the last row, are
  // invalidated; rows above TopRow are left out.
  if (ACol < 0 || ACol >= G.ColCount()) return;
  TRect a = G.CellRect(ACol, G.TopRow()),
        b = G.CellRect(ACol, std::min(G.RowCount() - 1, G.TopRow() + G.VisibleRowCount()));
  TRect u{a.Left, a.Top, std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
  G.InvalidateRect(u);
}

void TGridRepainter::RepaintRect(const TGridRect& r) {
  if (r.Left < 0 || r.Top < 0 || r.Right < 0 || r.Bottom < 0) return;
  TRect a = G.CellRect(r.Left, r.Top),
        b = G.CellRect(std::min(G.VisibleColCount() + G.FixedCols(), r.Right), r.Bottom);
  if (a.IsEmpty() || b.IsEmpty()) {
    G.Invalidate();
    return;
  }
  G.InvalidateRect({std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                    std::max(a.Bottom, b.Bottom)});
}
