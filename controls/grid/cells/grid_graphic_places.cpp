// Sizes and places of cell graphics, measured in the grid's font.
#include "controls/grid/cells/grid_graphic_places.h"

#include <algorithm>
#include <cmath>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/graphic_size.h"
#include "platform/gfx/image_list.h"

// The size functions reach the canvas through these lambdas, which capture cv by reference. The
// context must only be used while that canvas lives, as ScreenSize and PrintSize do.
TGraphicSizeContext TGridGraphicPlaces::SizeContext(TCanvas& cv, int ACol, int ARow) {
  TExStringGrid& g = G;
  TGraphicSizeContext c;
  c.HasText = !g.Cells(ACol, ARow).empty();
  const TGridCoord size = g.CellSize(ACol, ARow);
  c.CellSize = Point(size.X, size.Y);
  const TRect r = g.CellGeometryRect(ACol, ARow);
  c.RectSize = Point(r.Width(), r.Height());
  c.HorzMargin = g.GetHorzCellMargin();
  c.VertMargin = g.GetVertCellMargin();
  c.CheckSize = g.ControlLook.CheckSize();
  c.RadioSize = g.ControlLook.RadioSize();
  c.Images = g.GetGridImageList();
  c.TextWidth = [&cv](const std::string& s) { return cv.TextWidth(s); };
  c.TextHeight = [&cv](const std::string& s) { return cv.TextHeight(s); };
  c.SetGridFont = [&cv, &g] { cv.Font.Assign(g.Font); };
  return c;
}

TPoint TGridGraphicPlaces::ScreenSize(int ACol, int ARow, int ExtraHeight) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g) return Point(0, 0);
  // A local canvas set to the grid's font gives text sizes independent of the control's own canvas
  // state.
  TCanvas cv;  // measures in the grid's font
  cv.Font.Assign(G.Font);
  return GraphicScreenSize(*g, SizeContext(cv, ACol, ARow), ExtraHeight);
}

TPoint TGridGraphicPlaces::PrintSize(int ACol, int ARow, int CellWidth, int CellHeight, double ScaleFactor) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g) return Point(0, 0);
  TCanvas cv;
  cv.Font.Assign(G.Font);
  // ACol is a real column, so its width is read at its displayed position.
  return GraphicPrintSize(*g, SizeContext(cv, ACol, ARow), CellWidth, CellHeight, ScaleFactor,
                          G.ColWidths(G.RealToDisplCol(ACol)), G.RowHeights(ARow), G.XYOffset().Y);
}

// ACol is displayed: the graphic is found by its real column, while the rectangle uses the
// displayed one.
TRect TGridGraphicPlaces::GraphicRect(int ACol, int ARow) {
  TCellGraphic* g = G.GetCellGraphic(G.DisplToRealCol(ACol), ARow);
  if (!g) return TRect{};
  const int p = int(std::lround(g->CellValue));
  // This calls the base grid's CellRect directly.
  const TRect R = G.TBaseGrid::CellRect(ACol, ARow);
  TRect out;
  // The offset is packed into CellValue and the size into CellIndex, low 16 bits for x and width,
  // high 16 bits for y and height. CellValue 327683 gives left +3 and top +5.
  out.Left = R.Left + (p & 0xFFFF);
  out.Top = R.Top + int(uint32_t(p) >> 16);
  out.Right = out.Left + (g->CellIndex & 0xFFFF);
  out.Bottom = out.Top + int(uint32_t(g->CellIndex) >> 16);
  // A full alignment stretches that axis over the whole cell, whatever the stored size says.
  if (g->CellVAlign == vaFull) {
    out.Top = R.Top;
    out.Bottom = R.Bottom;
  }
  if (g->CellHAlign == haFull) {
    out.Left = R.Left;
    out.Right = R.Right;
  }
  return out;
}

TRect TGridGraphicPlaces::ExpandButtonRect(int ACol, int ARow) {
  if (!G.BaseGraphicOf(ACol, ARow, ctExpand)) return TRect{};
  const TRect R = G.TBaseGrid::CellRect(ACol, ARow);
  // Mirrored columns draw it at the cell's left side.
  if (G.UseRightToLeftAlignment()) return Rect(R.Left + 2, R.Top + 2, R.Left + 13, R.Top + 13);
  return Rect(R.Right - 13, R.Top + 2, R.Right - 2, R.Top + 13);
}

intptr_t TGridGraphicPlaces::ImageRef(int ACol, int ARow) {
  // Bitmap and icon cells return the bitmap's address as an integer, image-list cells return their
  // index, and every other kind returns -1.
  switch (G.GetCellType(ACol, ARow)) {
    case ctBitmap:
    case ctIcon:
      return reinterpret_cast<intptr_t>(G.GetCellGraphic(ACol, ARow)->Bitmap);
    case ctImageList:
      return G.GetCellGraphic(ACol, ARow)->CellIndex;
    default:
      return -1;
  }
}

bool TGridGraphicPlaces::IsSortIndicatorCell(int ACol, int ARow) {
  // For a cell spanning rows, the span is added so the indicator belongs to the span's last row. A
  // negative span counts as 0. The indicator needs at least two normal rows.
  const int row = ARow + std::max(0, G.CellSpan(ACol, ARow).Y);
  return row == G.SortSettings.SortRow && G.SortSettings.Show && G.RowCount() > G.FixedRows() + 1;
}
