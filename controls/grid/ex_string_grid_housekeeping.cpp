// The grid's own timer (incremental search, focus following the mouse,
// blinking cells) and the fixed-cell hover state.
#include "controls/grid/ex_string_grid.h"
#include "platform/core/text.h"

void TExStringGrid::Timer(int id) {
  // Every tick while panning takes one pan step.
  if (wheelpan) PanStep();
  // Pan-timer ticks stop here, after the pan step; ids other than kGridTimerID go to
  // TBaseGrid::Timer. Only the grid's own timer does the search, hover and blink work below.
  if (id == kPanTimerID) return;
  if (id != kGridTimerID) {
    TBaseGrid::Timer(id);
    return;
  }
  ++FTimerTicks;
  // SearchTics grows only while incremental goto is on, because the increment sits after the &&;
  // at the fourth tick it resets to 0.
  if (Navigation().AutoGotoIncremental() && ++SearchTics >= 4) {
    // Two seconds without a typed character start a new search.
    SearchInc.clear();
    SearchTics = 0;
  }
  TPoint p;
  if (Hovering && MouseInClient(p)) {
    int c = -1, r = -1;
    MouseToCell(p.X, p.Y, c, r);
    // Cells above FixedRows or left of FixedCols do not take the focus, but the check lets through
    // any column below ColCount.
    if (c >= FixedCols() && c < ColCount() && r >= FixedRows() && r < RowCount()) {
      if (CanFocus() && !Focused()) SetFocus();
      SetRow(r);
      SetCol(c);
    }
  }
  if (FEnableBlink) {
    // FGridBlink flips on every tick. Only cells whose upper-cased text contains <BLI are
    // repainted, in three passes: visible normal cells by real column, then fixed rows across the
    // visible columns, then fixed columns down the visible rows.
    FGridBlink = !FGridBlink;
    auto blinks = [this](int realCol, int row) {
      return UpperCase(GetCellEx(realCol, row)).find("<BLI") != std::string::npos;
    };
    const int lastRow = std::min(RowCount() - 1, TopRow() + VisibleRowCount() - 1);
    // NumHiddenColumns widens the real-column span, so hidden columns between the visible ones are
    // also checked.
    const int lastCol = std::min(TotalColCount() - 1, LeftCol() + VisibleColCount() + NumHiddenColumns() - 1);
    for (int r = TopRow(); r <= lastRow; ++r)
      for (int c = LeftCol(); c <= lastCol; ++c)
        if (blinks(c, r)) RepaintCell(RealToDisplCol(c), r);
    for (int r = 0; r < FixedRows(); ++r)
      for (int c = LeftCol(); c < std::min(ColCount(), LeftCol() + VisibleColCount()); ++c)
        if (blinks(DisplToRealCol(c), r)) RepaintCell(c, r);
    for (int r = TopRow(); r <= lastRow; ++r)
      for (int c = 0; c < FixedCols(); ++c)
        if (blinks(DisplToRealCol(c), r)) RepaintCell(c, r);
  }
}

void TExStringGrid::ResetFixedCellHighlight() {
  FSizeFixed = FSizeFixedR = FNoMouseLeave = false;
  // The sizing flags are cleared in every case. A repaint happens only when a fixed cell was hot,
  // and the hover coordinates are reset before it.
  if (FHoverFixedCells == hfNone || (FHoverFixedX == -1 && FHoverFixedY == -1)) return;
  const int x = FHoverFixedX, y = FHoverFixedY;
  FHoverFixedX = FHoverFixedY = -1;
  RepaintCell(x, y);
}
