// The base grid paints every cell's frame itself: background, hover and
// active row, grid lines in its own width and colours; a merged range is
// painted once per paint pass. The contents go to DrawCellContents.
#include <algorithm>

#include "controls/grid/model/base_grid.h"

void TBaseGrid::Paint() {
  TObjStringGrid::Paint();
  ++FPaintID;
}

void TBaseGrid::GetCellLook(int ACol, int ARow, TGridDrawState, TBrush& ABrush, TFont&) {
  const int c = RealColForPaint(ACol);
  if (HasCellProperties(c, ARow) && GridObjects(c, ARow)->BrushColor() != clNone)
    ABrush.Color = GridObjects(c, ARow)->BrushColor();
}

void TBaseGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  const int c = RealColForPaint(ACol);
  int bc = c, br = ARow;
  if (!ResolveBaseCell(c, ARow, bc, br)) {
    // A covered cell: paint its range once in this pass.
    TCellProperties* base = HasCellProperties(bc, br) ? GridObjects(bc, br) : nullptr;
    if (base && base->FPaintID != FPaintID) {
      base->FPaintID = FPaintID;
      PaintCellCore(DisplColIndex(bc), br, CellRect(DisplColIndex(bc), br), AState);
    }
    return;
  }
  TRect r = ARect;
  if (HasCellProperties(c, ARow) && GridObjects(c, ARow)->CellSpanX > 0) r = CellRect(ACol, ARow);
  if (HasCellProperties(c, ARow) && GridObjects(c, ARow)->CellSpanY > 0) r = CellRect(ACol, ARow);
  PaintCellCore(ACol, ARow, r, AState);
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

void TBaseGrid::PaintCellCore(int ACol, int ARow, TRect r, TGridDrawState AState) {
  TCanvas& cv = Canvas();
  if (FHideLastRow && ARow == RowCount() - 1) {
    cv.Brush.Color = Color();
    cv.Brush.Style = bsSolid;
    cv.FillRect(r);
    return;
  }
  const bool fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
  if (fixed) AState = (AState - gdSelected) + gdFixed;
  const bool selected = AState.Contains(gdSelected) && FShowSel &&
                        (!AState.Contains(gdFocused) || Options().Contains(goDrawFocusSelected) ||
                         Options().Contains(goRowSelect));
  TBrush brush;
  TFont font = Font;
  brush.Color = fixed ? FixedColor() : Color();
  if (selected) {
    brush.Color = clHighlight;
    font.SetColor(clHighlightText);
  }
  GetCellLook(ACol, ARow, AState, brush, font);
  TColor colorTo = clNone;
  if (HoverRow && ARow == FHoverRowIdx && !(selected && !(HoverRowCells & (1u << hcSelected))) &&
      !(fixed && !(HoverRowCells & (1u << hcFixed)))) {
    brush.Color = HoverRowColor;
    colorTo = HoverRowColorTo;
  }
  if (FActiveRowShow && ARow == Row() && ACol >= FixedCols() && (ACol != Col() || !FShowSel)) {
    brush.Color = FActiveRowColor;
    colorTo = FActiveRowColorTo;
  }
  cv.Brush.Style = bsSolid;
  cv.Brush.Color = brush.Color;
  if (colorTo != clNone && brush.Color != clNone) cv.GradientFill(r, brush.Color, colorTo, true);
  else cv.FillRect(r);

  // Grid lines in the grid's own width and colours.
  int h = 1;
  bool drawLines = true;
  if (fixed) {
    cv.Pen.Color = FGridFixedLineColor;
    cv.Pen.Width = 1;
  } else {
    drawLines = FGridLineWidth > 0;
    cv.Pen.Color = FGridLineColor;
    cv.Pen.Width = std::max(1, FGridLineWidth);
    h = (FGridLineWidth + 1) / 2;
  }
  if (drawLines) {
    const bool horz = fixed ? Options().Contains(goFixedHorzLine) : Options().Contains(goHorzLine);
    const bool vert = fixed ? Options().Contains(goFixedVertLine) : Options().Contains(goVertLine);
    if (horz && !(ACol == 0 && HasNodes())) {
      cv.MoveTo(r.Left - h + 1, r.Bottom - h);
      cv.LineTo(r.Right - h + 1, r.Bottom - h);
    }
    if (vert) {
      cv.MoveTo(r.Right - h, r.Bottom - h);
      cv.LineTo(r.Right - h, r.Top - h);
    }
  }
  TRect inner = r;
  if (fixed) {
    inner.Right -= 1;
    inner.Bottom -= 2;
  } else {
    inner.Left += FGridLineWidth;
    inner.Top += FGridLineWidth;
    inner.Right -= FGridLineWidth;
    inner.Bottom -= FGridLineWidth;
  }
  cv.Font = font;
  DrawCellContents(cv, ACol, ARow, inner, AState);
  cv.Brush.Style = bsSolid;
  cv.Pen.Style = psSolid;
}

void TBaseGrid::DrawCellContents(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState) {
  const std::string text = GetCellEx(RealColForPaint(ACol), ARow);
  if (text.empty()) return;
  const TSize ext = ACanvas.TextExtent(text);
  ACanvas.Brush.Style = bsClear;
  ACanvas.TextRect(ARect, ARect.Left + (ARect.Width() - ext.cx) / 2, ARect.Top + (ARect.Height() - ext.cy) / 2, text);
}
