// How a cell of the extended grid looks and is painted: the look is
// TGridCellLooks', a cell's painting TGridCellPaint's and the grid's paint
// with the drawing other parts do on its canvas TGridPaintRun's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/looks/grid_cell_looks.h"
#include "controls/grid/looks/grid_cell_paint.h"
#include "controls/grid/looks/grid_paint_run.h"

// Bounds are inclusive. For example, Left=2 and Right=4 count columns 2, 3 and 4.
bool TExStringGrid::IsSelectedCell(int ACol, int ARow) const {
  const TGridRect s = SelectionRect();
  return ACol >= s.Left && ACol <= s.Right && ARow >= s.Top && ARow <= s.Bottom;
}

// hfAll counts both fixed columns and fixed rows. Any other setting returns false for every cell.
bool TExStringGrid::IsHoverFixedCell(int ACol, int ARow) const {
  const bool cols = FHoverFixedCells == hfAll || FHoverFixedCells == hfFixedColumns;
  const bool rows = FHoverFixedCells == hfAll || FHoverFixedCells == hfFixedRows;
  return (cols && ACol < FixedCols()) || (rows && ARow < FixedRows());
}

// Each look query builds its own TGridCellLooks for the call.
void TExStringGrid::GetCellAlignment(int ACol, int ARow, TAlignment& HA, TVAlignment& VA) {
  TGridCellLooks(*this).GetCellAlignment(ACol, ARow, HA, VA);
}

std::string TExStringGrid::GetFormattedCell(int ACol, int ARow) {
  return TGridCellLooks(*this).GetFormattedCell(ACol, ARow);
}

void TExStringGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                        bool Remap, TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                        TColor& AMirrorColorTo, TFont& AFont, TAlignment& HA, TVAlignment& VA,
                                        bool& WW, TCellGradientDirection& GD) {
  TGridCellLooks(*this).GetVisualProperties(ACol, ARow, AState, Print, Select, Remap, ABrush, AColorTo,
                                            AMirrorColor, AMirrorColorTo, AFont, HA, VA, WW, GD);
}

void TExStringGrid::GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont& AFont,
                                      TBrush& ABrush) {
  TGridCellLooks(*this).GetFontProperties(ACol, RCol, ARow, AState, AFont, ABrush);
}

void TExStringGrid::GetCellBrushAndFont(int ACol, int ARow, TGridDrawState& AState, bool Select,
                                        TBrush& ABrush, TFont& AFont) {
  TGridCellLooks(*this).GetCellBrushAndFont(ACol, ARow, AState, Select, ABrush, AFont);
}

void TExStringGrid::DrawCheckBox(TCanvas& cv, TRect R, bool Checked, TCheckBoxState State, bool IsTriState,
                                 TControlStyle Style, bool Grayed, bool Enabled) {
  // Check boxes are drawn by TGlyphPainter with ControlLook, whereas the radio button and the
  // items below go through the FPaintRun member.
  TGlyphPainter(cv, ControlLook).CheckBox(R, Checked, State, IsTriState, Style, Grayed, Enabled);
}

void TExStringGrid::DrawRadioButton(TCanvas& cv, const TRect& R, bool Checked, bool Enabled) {
  FPaintRun.DrawRadioButton(cv, R, Checked, Enabled);
}

void TExStringGrid::DrawSortIndicator(TCanvas& cv, int ACol, int Y, int X) {
  FPaintRun.DrawSortIndicator(cv, ACol, Y, X);
}

TCellGraphic* TExStringGrid::GetCellGraphicLayout(int ACol, int ARow, TGraphicLayout& Layout) {
  return FPaintRun.GetCellGraphicLayout(ACol, ARow, Layout);
}

void TExStringGrid::SetHoverFixedCell(int ACol, int ARow, bool Down) {
  FPaintRun.SetHoverFixedCell(ACol, ARow, Down);
}

void TExStringGrid::DrawColumnSizingLine(int X) { FPaintRun.DrawColumnSizingLine(X); }
void TExStringGrid::DrawRowSizingLine(int Y) { FPaintRun.DrawRowSizingLine(Y); }

void TExStringGrid::DrawCellContents(TCanvas& cv, int ACol, int ARow, const TRect& ARect,
                                     TGridDrawState AState) {
  // A fresh TGridCellPaint is built and run for each cell.
  TGridCellPaint(*this, cv, ACol, ARow, ARect, AState).Run();
}

void TExStringGrid::Paint() { FPaintRun.Paint(); }
void TExStringGrid::PaintGrid() { FPaintRun.PaintGrid(); }

void TExStringGrid::SetBorderStyle(TFormBorderStyle Value) {
  // Setting the same style again does not lay the grid out anew.
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The frame is 0 pixels on each side for bsNone and 2 pixels for any other style.
  const int w = Value == bsNone ? 0 : 2;
  // The framework lays the cells and bars out anew in what the frame leaves.
  SetNonClientFrame(Rect(w, w, w, w));
}

// The border is not drawn here; the whole control is just invalidated.
void TExStringGrid::PaintBorder() { Invalidate(); }
void TExStringGrid::PaintNonClient() { FPaintRun.PaintNonClient(); }
