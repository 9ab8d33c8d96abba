// Stretching, sizing columns and rows with the mouse, and size changes.
#include "controls/grid/structure/grid_resizer.h"

#include <cmath>
#include <stdexcept>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_fixed_mouse.h"

namespace {

// Every normal line but the one the user sized takes the same factor.
template <class Get, class Set>
void ScaleOtherLines(int first, int end, int sized, double f, Get get, Set set) {
  // Each width is scaled and then rounded to nearest. For example, if the sized column went from
  // 80 to 100, f is 1.25 and a 64 wide column becomes 80.
  for (int i = first; i < end; ++i)
    if (i != sized) set(i, int(std::nearbyint(get(i) * f)));
}

}  // namespace

// An Index of -1 means the last column; an index at or past ColCount throws. Nothing happens while
// the grid is loading or being destroyed.
void TGridResizer::StretchColumnToClient(int Index) {
  if (G.FLoading || G.FDestroying) return;
  if (Index == -1) Index = G.ColCount() - 1;
  if (Index >= G.ColCount()) throw std::runtime_error(kErrStretchColumn);
  if (G.ColCount() == 0 || !G.FColumnSize->Stretch() || FStretching || Index < 0) return;
  // FStretching stops re-entry through SetColWidths. FReStretch stays false during the stretch so
  // ColWidthsChanged does not start another.
  FStretching = true;
  FReStretch = false;
  if (G.ColCount() == 1) {
    G.SetColWidths(0, G.ClientWidth());
  } else {
    int others = 0;
    for (int c = 0; c < G.ColCount(); ++c)
      if (c != Index) others += G.ColWidths(c);
    // The width comes from the sum of the other columns against the client width, the current
    // width, the default width and whether the grid is scrolled to its first normal column.
    G.SetColWidths(Index, StretchedColumnWidth(others, G.ClientWidth(), G.LeftCol() == G.FixedCols(),
                                               G.ColWidths(Index), G.DefaultColWidth()));
  }
  FReStretch = true;
  FStretching = false;
}

void TGridResizer::Resize() {
  // Recorded widths are rescaled before the base resize; the stretch runs after it, so the
  // stretched column takes whatever room is left.
  SynchColumnsWithGrid();
  G.TBaseGrid::Resize();
  G.FollowParentForm();
  if (G.FColumnSize->Stretch()) {
    G.StretchColumnToClient(G.FColumnSize->StretchColumn());
    // OnGridResize fires only when stretching is on and no scroll bar is always shown.
    if (G.ScrollBarAlways() == saNone && G.OnGridResize) G.OnGridResize(&G);
  }
  G.FSearchFooterPart.Place();
  if (G.FloatingFooter.Panel()) G.PlaceFooterPanel();
  G.PlaceCellControls();
}

// The recorded column widths scaled by the grid's width against the width
// they were recorded at; columns added since keep their widths. The width is
// the client area with the frame around it, so the frame's thickness does not
// change what the scaling gives.
void TGridResizer::SynchColumnsWithGrid() {
  const TColumnSize& cs = *G.FColumnSize;
  // An FOldSize of zero or below means no width was recorded, so nothing is scaled. For example,
  // with FOldSize 400, client width 500 and frame 2+2, factor is 504/400 = 1.26, so a recorded 100
  // becomes 126, truncated.
  if (!cs.SynchWithGrid() || G.FOldSize <= 0) return;
  G.HideInplaceEdit();
  const TRect frame = G.NonClientFrame();
  const double factor = double(G.ClientWidth() + frame.Left + frame.Right) / G.FOldSize;
  // With SynchNormalCellsOnly, fixed columns on the left and right keep their widths.
  const int from = cs.SynchNormalCellsOnly() ? G.FixedCols() : 0;
  const int to = cs.SynchNormalCellsOnly() ? G.ColCount() - G.FixedRightCols() : G.ColCount();
  for (int c = from; c < to && c < G.FOrigColSizes.Count(); ++c)
    G.SetColWidths(c, int(G.FOrigColSizes[c] * factor));
}

void TGridResizer::ColWidthsChanged() {
  // The stretch column is refitted first, unless the change came from the stretch itself.
  if (FReStretch && G.FColumnSize->Stretch() && !FStretching)
    G.StretchColumnToClient(G.FColumnSize->StretchColumn());
  G.TBaseGrid::ColWidthsChanged();
  const int c = G.FSizingCol;
  // FMouseResize is set only by MouseUpSizing after the size really changed; FSizingColWidth is
  // the width at the press.
  if (G.FMouseResize && c >= 0 && c < G.ColCount()) {
    G.FMouseResize = false;
    if (G.FMouseActions->AllColumnSize() && G.FSizingColWidth > 0)
      ScaleOtherLines(
          G.FixedCols(), G.ColCount(), c, double(G.ColWidths(c)) / G.FSizingColWidth,
          [this](int i) { return G.ColWidths(i); }, [this](int i, int v) { G.SetColWidths(i, v); });
    if (G.OnEndColumnSize) G.OnEndColumnSize(&G, c);
    // DoUpdateColumnSize gets the width after the end event, and it is written back only if it
    // differs.
    int w = G.ColWidths(c);
    G.DoUpdateColumnSize(c, w);
    if (w != G.ColWidths(c)) G.SetColWidths(c, w);
    G.FSizingCol = G.FSizingRow = -1;
  }
  G.FMouseResize = false;
  G.PlaceCellControls();
}

void TGridResizer::RowHeightsChanged() {
  G.TBaseGrid::RowHeightsChanged();
  const int r = G.FSizingRow;
  if (G.FMouseResize && r >= 0 && r < G.RowCount()) {
    G.FMouseResize = false;
    if (G.FMouseActions->AllRowSize() && G.FSizingRowHeight > 0)
      ScaleOtherLines(
          G.FixedRows(), G.RowCount(), r, double(G.RowHeights(r)) / G.FSizingRowHeight,
          [this](int i) { return G.RowHeights(i); }, [this](int i, int v) { G.SetRowHeights(i, v); });
    if (G.OnEndRowSize) G.OnEndRowSize(&G, r);
    G.FSizingCol = G.FSizingRow = -1;
  }
  G.FMouseResize = false;
  G.PlaceCellControls();
}

// When a permission event refuses, sizing options are removed for the base press and then
// restored, so no sizing drag starts. Double clicks are never refused here.
void TGridResizer::MouseDownSizing(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TGridOptions options = G.Options();
  const bool refused =
      Button == mbLeft && (Shift & ssDouble) == 0 && G.IsOnSizingEdge(X, Y) && !CalcSizingState(X, Y);
  if (refused) G.SetOptions(options - goColSizing - goRowSizing);
  G.TBaseGrid::MouseDown(Button, Shift, X, Y);
  if (refused) G.SetOptions(options);
  G.FSizingPressX = X;
  G.FSizingPressY = Y;
  int c = -1, r = -1;
  if (G.GridState() == gsColSizing) {
    // The cell 6 pixels left of the press is taken (6 up for rows) as the line being sized, and
    // its size at the press is kept for comparison at release.
    G.MouseToCell(X - 6, Y, c, r);
    G.FSizingCol = c;
    G.FSizingColWidth = c >= 0 ? G.ColWidths(c) : 0;
  } else if (G.GridState() == gsRowSizing) {
    G.MouseToCell(X, Y - 6, c, r);
    G.FSizingRow = r;
    G.FSizingRowHeight = r >= 0 ? G.RowHeights(r) : 0;
  }
}

void TGridResizer::MouseUpSizing(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The state is read before the base MouseUp, which ends the sizing.
  const TGridState state = G.GridState();
  G.TBaseGrid::MouseUp(Button, Shift, X, Y);
  // The framework sizes while the mouse moves; the steps after a sizing run
  // once, at its end, and only when the size changed (a press and release on
  // the border without a move sizes nothing).
  const int c = G.FSizingCol, r = G.FSizingRow;
  if (state == gsColSizing && c >= 0 && c < G.ColCount() && G.ColWidths(c) != G.FSizingColWidth) {
    G.FMouseResize = true;
    G.ColWidthsChanged();
  } else if (state == gsRowSizing && r >= 0 && r < G.RowCount() && G.RowHeights(r) != G.FSizingRowHeight) {
    G.FMouseResize = true;
    G.RowHeightsChanged();
  }
  G.FMouseResize = false;
  G.FSizingCol = G.FSizingRow = -1;
  if (Button == mbLeft) G.FFixedMouse->UpdateHoverFixedCell(X, Y, false);
  G.PlaceCellControls();
}

bool TGridResizer::CalcSizingState(int X, int Y) {
  int c = -1, r = -1;
  G.MouseToCell(X - 6, Y, c, r);
  // Column sizing is asked about only in fixed rows and row sizing only in fixed columns. Either
  // event answering false refuses the drag.
  if (r >= 0 && r < G.FixedRows() && c >= 0) {
    bool allow = true;
    if (G.OnColumnSize) G.OnColumnSize(&G, c, allow);
    if (!allow) return false;
  }
  G.MouseToCell(X, Y - 6, c, r);
  if (c >= 0 && c < G.FixedCols() && r >= 0) {
    bool allow = true;
    if (G.OnRowSize) G.OnRowSize(&G, r, allow);
    if (!allow) return false;
  }
  return true;
}
