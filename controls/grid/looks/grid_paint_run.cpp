// The grid's paint and the drawing other parts do on its canvas.
#include "controls/grid/looks/grid_paint_run.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_fixed_mouse.h"
#include "controls/grid/input/grid_wheel.h"
#include "platform/core/scope_guard.h"

// Returns without drawing while an update is counted; nothing is drawn until a later paint finds
// the count back at zero.
void TGridPaintRun::Paint() {
  // StartUpdate keeps the window's drawing on, so the count itself is asked.
  if (G.FUpdateCount > 0) return;
  // With double buffering the first call sets FBufferedPaint and lets PaintBuffered call the
  // grid's Paint again, which comes back here; the nested call finds the flag set and falls
  // through to PaintGrid, so the cells are drawn once, into the buffer.
  if (G.DoubleBuffered && !FBufferedPaint) {
    FBufferedPaint = true;
    // The guard clears the flag on every way out of this block, so the next paint buffers again
    // even if the nested paint throws.
    plat::TScopeGuard reset([this] { FBufferedPaint = false; });
    TExStringGrid& g = G;
    G.PaintBuffered(G.Color(), [&g] { g.Paint(); });
    return;
  }
  G.PaintGrid();
  if (!G.TabStop() && FPaintCount == 0) {
    // The proportional bar needs the first layout of a grid that no Tab reaches.
    FPaintCount = 1;
    if (G.ScrollProportional()) G.UpdateVertScrollProportional();
  }
}

// The base painter draws the cells first; the overlays come after it so they sit on top. OnPainted
// is called last, so a handler draws over all of them.
void TGridPaintRun::PaintGrid() {
  TCanvas& cv = G.Canvas();
  // Solid pen and brush are set before the cells are drawn, whatever styles earlier drawing on the
  // canvas left behind.
  cv.Pen.Style = psSolid;
  cv.Brush.Style = bsSolid;
  G.FRowsAbove.Forget();
  G.TBaseGrid::Paint();
  // The footer strip shows the grid's last row, its sums and the current row.
  if (G.FloatingFooter.Visible && G.FloatingFooter.Panel()) G.FloatingFooter.Invalidate();
  if (G.FEdit.EditMode) EditorFrame();
  G.Canvas().Pen.Color = clBlack;
  // The area beyond the cells is painted only when a background bitmap or a gradient end colour is
  // set.
  if (!G.BackGround.Bitmap().Empty() || G.BackGround.ColorTo() != clNone) G.PaintEmptyArea(G.Canvas());
  G.FFixedMouse->PaintFixedFeedback();
  G.FWheel.PaintPanMark();
  if (G.OnPainted) G.OnPainted(&G);
}

void TGridPaintRun::PaintNonClient() {
  TCanvas& cv = G.Canvas();
  const int w = G.Width(), h = G.Height();
  TRect r = Rect(0, 0, w, h);
  cv.DrawEdge(r, EDGE_SUNKEN, BF_RECT);
  if (G.FUpdateCount > 0) return;
  const TGridLook look = G.Look();
  // The range test follows the enumeration order, so the border is drawn for Soft, Suite, XP,
  // ListView, Vista, Windows 7 and Office 2007, and not for Standard or Classic.
  const bool drawn = look == glSoft || (look >= glSuite && look <= glOffice2007);
  if (!drawn || G.BorderStyle() == bsNone || G.BorderColor() == clNone || G.Flat()) return;
  // Pen and brush are copied and written back at the end, so later drawing on the canvas keeps its
  // own settings.
  const TPen pen = cv.Pen;
  const TBrush brush = cv.Brush;
  cv.Brush.Style = bsClear;
  cv.Pen = TPen{G.BorderColor(), 1, psSolid, pmCopy};
  // With FitCellsInGrid the border is drawn one pixel inside the control and the outer ring is
  // repainted in the parent's colour; without a parent the outer ring keeps the sunken edge.
  if (G.FitCellsInGrid) {
    cv.Rectangle(1, 1, w - 1, h - 1);
    // The outer ring takes the parent's colour, so the border looks one pixel wide.
    if (G.Parent()) {
      cv.Pen.Color = G.Parent()->Color();
      cv.Rectangle(0, 0, w, h);
    }
  } else {
    cv.Rectangle(0, 0, w, h);
  }
  cv.Pen = pen;
  cv.Brush = brush;
}

void TGridPaintRun::EditorFrame() {
  const TRect r = G.CellRect(G.Col(), G.Row());
  // A cell that is not shown gives an empty rectangle, and then no frame is drawn.
  if (r.IsEmpty()) return;
  TCanvas& cv = G.Canvas();
  // When grid lines are drawn the frame takes their colour; otherwise it takes the grid's colour,
  // so it blends with the background.
  const bool lines =
      G.GridLineWidthEx() >= 1 && (G.Options().Contains(goVertLine) || G.Options().Contains(goHorzLine));
  cv.Pen.Color = lines ? G.GridLineColor() : G.Color();
  cv.Pen.Width = 1;
  cv.Brush.Style = bsClear;
  // The frame is one pixel outside the cell: a cell at 10,20,60,40 gets a rectangle at 9,19,61,41,
  // over the lines round it.
  cv.Rectangle(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1);
  cv.Brush.Style = bsSolid;
}

void TGridPaintRun::GuideLine(int X1, int Y1, int X2, int Y2) {
  TCanvas& cv = G.Canvas();
  const TPen old = cv.Pen;
  // XOR drawing lets a caller remove the line by drawing the same line a second time.
  cv.Pen = TPen{clBlack, 1, psDot, pmXor};
  cv.MoveTo(X1, Y1);
  cv.LineTo(X2, Y2);
  cv.Pen = old;
}

void TGridPaintRun::DrawColumnSizingLine(int X) {
  const TRect last = G.CellRect(0, G.RowCount() - 1);
  // The line runs from the top down to the lower of the window's bottom and the last row's bottom:
  // with a window 300 high and the last row ending at 450, it reaches 450.
  GuideLine(X, 0, X, std::max(G.Height(), last.Bottom));
}

void TGridPaintRun::DrawRowSizingLine(int Y) {
  const TRect last = G.CellRect(G.ColCount() - 1, 0);
  GuideLine(0, Y, std::max(G.Width(), last.Right), Y);
}

// Nothing happens when cell and button state are unchanged. Otherwise the old hot cell is
// repainted to lose its hover face, and the new one is repainted when both of its coordinates are
// non-negative: moving from (2,0) to (-1,-1) repaints (2,0) only.
void TGridPaintRun::SetHoverFixedCell(int ACol, int ARow, bool Down) {
  if (ACol == G.FHoverFixedX && ARow == G.FHoverFixedY && Down == G.FMouseDownMove) return;
  if (G.FHoverFixedX >= 0 && G.FHoverFixedY >= 0) G.RepaintCell(G.FHoverFixedX, G.FHoverFixedY);
  G.FHoverFixedX = ACol;
  G.FHoverFixedY = ARow;
  G.FMouseDownMove = Down;
  if (ACol >= 0 && ARow >= 0) G.RepaintCell(ACol, ARow);
}

void TGridPaintRun::DrawRadioButton(TCanvas& cv, const TRect& R, bool Checked, bool Enabled) {
  TRadioGroup g;
  g.R = R;
  g.Style = G.ControlLook.ControlStyle();
  g.Disabled = !Enabled;
  // The group holds a single button: Checked gives it index 0, otherwise -2, an index that names
  // no button.
  g.Index = Checked ? 0 : -2;
  g.Count = 1;
  TGlyphPainter(cv, G.ControlLook).RadioGroup(g);
}

void TGridPaintRun::DrawSortIndicator(TCanvas& cv, int ACol, int Y, int X) {
  const TSortSettings& ss = G.SortSettings;
  TSortGlyphs s;
  s.Descending = ss.Direction == sdDescending;
  s.IndexShow = ss.IndexShow;
  s.IndexPos = G.SortIndexes.FindIndex(ACol);
  // IndexPos is negative for a column outside the sort list, and then IndexDescending is left as
  // it is; for a listed column, SortDirections is negated to give IndexDescending.
  if (s.IndexPos >= 0) s.IndexDescending = !G.SortIndexes.SortDirections(s.IndexPos);
  s.IndexColor = ss.IndexColor;
  s.UpGlyph = &ss.UpGlyph;
  s.DownGlyph = &ss.DownGlyph;
  s.IndexUpGlyph = &ss.IndexUpGlyph;
  s.IndexDownGlyph = &ss.IndexDownGlyph;
  s.FixedColor = G.FixedColor();
  TGlyphPainter(cv, G.ControlLook).SortIndicator(X, Y, s);
}

TCellGraphic* TGridPaintRun::GetCellGraphicLayout(int ACol, int ARow, TGraphicLayout& Layout) {
  // The layout is reset first, so a cell without a graphic returns null with an empty layout.
  Layout = TGraphicLayout{};
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g) return nullptr;
  Layout = TGraphicPainter::Layout(*g, G.ControlLook, G.GridImages, G.CellSize(ACol, ARow), G.XYOffset());
  return g;
}
