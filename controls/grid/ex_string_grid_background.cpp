// The grid's background picture or gradient, drawn cell by cell under the
// text where the cell has no colour of its own.
#include <vector>

#include "controls/drawing/gradients.h"
#include "controls/grid/ex_string_grid.h"

int TExStringGrid::RowsAboveHeight(int From, int ARow) {
  // Cells paint row after row: step on from the last row asked.
  if (From != FRowsAboveFrom || ARow < FRowsAboveRow) {
    FRowsAboveFrom = From;
    FRowsAboveRow = From;
    FRowsAboveSum = 0;
  }
  for (; FRowsAboveRow < ARow; ++FRowsAboveRow) FRowsAboveSum += RowHeights(FRowsAboveRow);
  return FRowsAboveSum;
}

void TExStringGrid::PaintCellBackGround(TCanvas& cv, int ACol, int ARow, const TRect& r, TGridDrawState AState,
                                        bool Fixed, bool Selected, const TCellGraphic* g) {
  const TBackGround& b = BackGround;
  if ((b.Bitmap().Empty() && !b.IsGradient()) || !b.CoversCell(Fixed)) return;
  const int rc = DisplToRealCol(ACol);
  const bool own = Colors(rc, ARow) != clNone;
  const int lw = GridLineWidthEx();
  if (!own && !b.Bitmap().Empty() && !(ShowSelection() && Selected)) {
    // r lies inside the grid lines on every side; the picture takes the whole cell.
    const TRect pr{r.Left - lw, r.Top - lw, r.Right, r.Bottom};
    if (b.Display() != bdTile) {
      DrawCellBackgroundFixed(cv, b, pr);
    } else {
      const bool fromZero = b.Cells() != bcNormal;
      int x = 0;
      for (int c = fromZero ? 0 : FixedCols(); c < ACol; ++c) x += ColWidths(c);
      const int y = RowsAboveHeight(fromZero ? 0 : FixedRows(), ARow);
      DrawCellBackgroundTiled(cv, b, pr, x, y);
    }
  }
  const bool controlCell = g && (g->CellType == ctCheckBox || g->CellType == ctDataCheckBox ||
                                 g->CellType == ctRadio || g->CellType == ctButton || g->CellType == ctRadioButton);
  const bool selectedLook = Selected && !AState.Contains(gdFocused) && !Options().Contains(goDrawFocusSelected) &&
                            ShowSelection();
  if (b.IsGradient() && (!own || controlCell) && !selectedLook)
    DrawCellBackgroundGradient(cv, b, TRect{r.Left - 1, r.Top - lw, r.Right, r.Bottom + lw - 1},
                               b.Display() == bdGradientHorz ? Width() : Height());
}

void TExStringGrid::PaintEmptyArea(TCanvas& cv) {
  const TBackGround& b = BackGround;
  if (TopRow() + VisibleRowCount() < RowCount() && LeftCol() + VisibleColCount() < ColCount()) return;
  if (b.IsGradient() && b.ColorTo() == clNone) return;
  if (b.Bitmap().Empty() && !b.IsGradient()) return;
  TRect client{0, 0, ClientWidth(), ClientHeight()};
  if (FloatingFooter.Visible) client.Bottom -= FloatingFooter.Height;
  const int lw = GridLineWidthEx();
  std::vector<TRect> strips;
  const TRect lastCol = CellRect(ColCount() - 1, TopRow());
  if (!lastCol.IsEmpty()) strips.push_back(TRect{lastCol.Right + lw, 0, client.Right, client.Bottom});
  const TRect lastRow = CellRect(LeftCol(), RowCount() - 1);
  if (!lastRow.IsEmpty()) strips.push_back(TRect{0, lastRow.Bottom + lw, client.Right, client.Bottom});
  for (const TRect& strip : strips) {
    if (strip.IsEmpty()) continue;
    cv.Save();
    cv.IntersectClipRect(strip);
    if (b.Bitmap().Empty()) {
      DrawGradient(cv, ColorToRGB(b.Color()), ColorToRGB(b.ColorTo()), 128, client, b.Display() == bdGradientHorz);
    } else if (b.Display() != bdTile) {
      cv.Draw(b.Left(), b.Top(), b.Bitmap());
    } else if (b.Cells() != bcFixed) {
      TPoint origin{client.Left, client.Top};
      if (b.Cells() == bcNormal) {
        origin = TPoint{0, 0};
        for (int c = 0; c < FixedCols(); ++c) origin.X += ColWidths(c) + lw;
        for (int r = 0; r < FixedRows(); ++r) origin.Y += RowHeights(r) + lw;
      }
      origin.X += XYOffset.X - 1;
      origin.Y += XYOffset.Y - 1;
      cv.TileDraw(TRect{origin.X, origin.Y, client.Right, client.Bottom}, b.Bitmap());
    }
    cv.Restore();
  }
}
