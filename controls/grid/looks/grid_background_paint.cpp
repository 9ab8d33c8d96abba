// The grid's background picture or gradient, per cell and beyond the cells.
#include "controls/grid/looks/grid_background_paint.h"

#include <vector>

#include "controls/drawing/gradients.h"
#include "controls/grid/ex_string_grid.h"

// Gives the sum of the heights of rows From..ARow-1, cached between calls. Painting downwards adds
// only the new rows: From 1 for row 5 and then row 6 adds only row 5's height. A new From, or a
// row above the cache, starts again at From.
int TGridBackgroundPaint::RowsAboveHeight(int From, int ARow) {
  TRowsAboveCache& c = RowsAbove;
  if (From != c.From || ARow < c.Row) {
    c.From = From;
    c.Row = From;
    c.Sum = 0;
  }
  for (; c.Row < ARow; ++c.Row) c.Sum += G.RowHeights(c.Row);
  return c.Sum;
}

void TGridBackgroundPaint::Cell(int ACol, int ARow, const TRect& r, TGridDrawState AState, bool Fixed,
                                bool Selected, const TCellGraphic* g) {
  const TBackGround& b = G.BackGround;
  // Nothing is drawn without a picture or a gradient, or when the background does not cover this
  // kind of cell.
  if ((b.Bitmap().Empty() && !b.IsGradient()) || !b.CoversCell(Fixed)) return;
  const int rc = G.DisplToRealCol(ACol);
  // A cell with its own colour keeps that colour instead of the picture.
  const bool own = G.Colors(rc, ARow) != clNone;
  const int lw = G.GridLineWidthEx();
  if (!own && !b.Bitmap().Empty() && !(G.ShowSelection() && Selected)) {
    // r lies inside the grid lines on every side; the picture takes the whole cell.
    const TRect pr{r.Left - lw, r.Top - lw, r.Right, r.Bottom};
    if (b.Display() != bdTile) {
      DrawCellBackgroundFixed(Cv, b, pr);
    } else {
      // Tiles start at column and row 0 unless Cells is bcNormal; then they start past the fixed
      // lines, so the pattern begins at the first normal cell.
      const bool fromZero = b.Cells() != bcNormal;
      int x = 0;
      for (int c = fromZero ? 0 : G.FixedCols(); c < ACol; ++c) x += G.ColWidths(c);
      const int y = RowsAboveHeight(fromZero ? 0 : G.FixedRows(), ARow);
      DrawCellBackgroundTiled(Cv, b, pr, x, y);
    }
  }
  // Check box, radio and button cells take the gradient even when they have their own colour.
  const bool controlCell =
      g && (g->CellType == ctCheckBox || g->CellType == ctDataCheckBox || g->CellType == ctRadio ||
            g->CellType == ctButton || g->CellType == ctRadioButton);
  const bool selectedLook = Selected && !AState.Contains(gdFocused) &&
                            !G.Options().Contains(goDrawFocusSelected) && G.ShowSelection();
  // The gradient spans the grid's width or height, so neighbouring cells show consecutive parts of
  // it.
  if (b.IsGradient() && (!own || controlCell) && !selectedLook)
    DrawCellBackgroundGradient(Cv, b, TRect{r.Left - 1, r.Top - lw, r.Right, r.Bottom + lw - 1},
                               b.Display() == bdGradientHorz ? G.Width() : G.Height());
}

void TGridBackgroundPaint::EmptyArea() {
  const TBackGround& b = G.BackGround;
  // When lines remain beyond the view in both directions, the cells fill the client and there is
  // no empty area.
  if (G.TopRow() + G.VisibleRowCount() < G.RowCount() && G.LeftCol() + G.VisibleColCount() < G.ColCount())
    return;
  if (b.IsGradient() && b.ColorTo() == clNone) return;
  if (b.Bitmap().Empty() && !b.IsGradient()) return;
  TRect client{0, 0, G.ClientWidth(), G.ClientHeight()};
  if (G.FloatingFooter.Visible) client.Bottom -= G.FloatingFooter.Height;
  const int lw = G.GridLineWidthEx();
  std::vector<TRect> strips;
  const TRect lastCol = G.CellRect(G.ColCount() - 1, G.TopRow());
  // The strips lie right of the last column and below the last row; a line out of view gives an
  // empty rect, and its strip is skipped.
  if (!lastCol.IsEmpty()) strips.push_back(TRect{lastCol.Right + lw, 0, client.Right, client.Bottom});
  const TRect lastRow = G.CellRect(G.LeftCol(), G.RowCount() - 1);
  if (!lastRow.IsEmpty()) strips.push_back(TRect{0, lastRow.Bottom + lw, client.Right, client.Bottom});
  for (const TRect& strip : strips) {
    if (strip.IsEmpty()) continue;
    Cv.Save();
    Cv.IntersectClipRect(strip);
    if (b.Bitmap().Empty()) {
      // The gradient is laid over the whole client and clipped to the strip, so it lines up across
      // both strips.
      DrawGradient(Cv, ColorToRGB(b.Color()), ColorToRGB(b.ColorTo()), 128, client,
                   b.Display() == bdGradientHorz);
    } else if (b.Display() != bdTile) {
      Cv.Draw(b.Left(), b.Top(), b.Bitmap());
    } else if (b.Cells() != bcFixed) {
      TPoint origin{client.Left, client.Top};
      // For bcNormal, the tiling origin moves past the fixed lines and their grid lines, then
      // shifts by XYOffset less one.
      if (b.Cells() == bcNormal) {
        origin = TPoint{0, 0};
        for (int c = 0; c < G.FixedCols(); ++c) origin.X += G.ColWidths(c) + lw;
        for (int r = 0; r < G.FixedRows(); ++r) origin.Y += G.RowHeights(r) + lw;
      }
      origin.X += G.XYOffset().X - 1;
      origin.Y += G.XYOffset().Y - 1;
      Cv.TileDraw(TRect{origin.X, origin.Y, client.Right, client.Bottom}, b.Bitmap());
    }
    Cv.Restore();
  }
}
