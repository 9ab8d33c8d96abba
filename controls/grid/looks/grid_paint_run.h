#pragma once
// The grid's paint: the buffered pass, the base painter's cells (each one a
// TGridCellPaint), the floating footer, the frame round an open editor, the
// background beyond the cells and the fixed-cell feedback; besides, what
// other parts draw on the grid's canvas: the sizing guide lines, the hot fixed
// cell, radio buttons and sort indicators through the glyph painter, and a
// cell graphic's layout. The grid keeps Paint and these members as its face;
// the paint run, made once with the grid, keeps the buffered pass and first paint.
#include "controls/grid/painting/glyph_painter.h"
#include "controls/grid/painting/graphic_painter.h"

class TExStringGrid;

class TGridPaintRun {
 public:
  explicit TGridPaintRun(TExStringGrid& g) : G(g) {}
  TGridPaintRun(const TGridPaintRun&) = delete;
  TGridPaintRun& operator=(const TGridPaintRun&) = delete;
  void Paint();
  void PaintGrid();
  // The frame outside the cells: the sunken client edge, and over it the
  // border in BorderColor where the look asks for it (not during an update).
  void PaintNonClient();
  void DrawColumnSizingLine(int X);
  void DrawRowSizingLine(int Y);
  void SetHoverFixedCell(int ACol, int ARow, bool Down);
  void DrawRadioButton(TCanvas& ACanvas, const TRect& R, bool Checked, bool Enabled);
  void DrawSortIndicator(TCanvas& ACanvas, int ACol, int Y, int X);
  TCellGraphic* GetCellGraphicLayout(int ACol, int ARow, TGraphicLayout& Layout);

 private:
  // The frame round the cell of an open editor.
  void EditorFrame();
  // A dotted XOR line from (X1, Y1) to (X2, Y2) on the grid's canvas.
  void GuideLine(int X1, int Y1, int X2, int Y2);
  TExStringGrid& G;
  int FPaintCount = 0;  // 0 until the first paint of a grid that is no tab stop
  bool FBufferedPaint = false;
};
