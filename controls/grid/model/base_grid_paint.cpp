// The base grid paints every cell's frame itself: background (plain,
// gradient or mirrored), hover and active row, the rounded boxes of the
// styled selections, grid lines in its own width and colours; a merged range
// is painted once per paint pass. The contents go to DrawCellContents.
#include <algorithm>

#include "controls/drawing/gradients.h"
#include "controls/grid/model/base_grid.h"
#include "platform/core/scope_guard.h"
#include "platform/grid/draw_state.h"

// The framework calls DrawCell for each visible cell; DrawCell, PaintCell and PaintCellExt all
// lead to PaintCellCore, which works in a fixed order: it takes the look from GetVisualProperties,
// applies the hover and active-row overrides, paints the background or styled box, draws the
// lines, then calls DrawCellContents. Merged ranges are tracked by stamping the base cell's
// FPaintID with the grid's FPaintID. Paint raises the grid's counter after each pass, so every
// stamp from the previous pass is stale and each range paints again in the next pass.
void TBaseGrid::Paint() {
  TObjStringGrid::Paint();
  ++FPaintID;
}

namespace {

// Colours of the rounded selection box: fill from and to, outer line, upper
// and lower inner line, corner pixels, mirror from and to.
struct TSelectionBoxColors {
  TColor From, To, Border, InnerTop, InnerBottom, Corner, Mirror, MirrorTo;
};

// Returns references to function-local statics, so they stay valid after the call. Any style other
// than ssVista or ssWin7 gets the office set.
const TSelectionBoxColors& SelectionBoxColors(TGridSelectionStyle style, bool focused) {
  static const TSelectionBoxColors vista{0xFDF8F1, 0xFCEFD5, 0xFDDE99, 0xFDFBF6,
                                         0xFDF5E7, 0xFCEDCB, clNone,   clNone};
  static const TSelectionBoxColors win7{0xFCEBDC, 0xFCDBC1, 0xCEA27D, 0xFDF4EB,
                                        0xFDEADB, 0xE0C5AE, clNone,   clNone};
  static const TSelectionBoxColors office{0xD7FFFD, 0x58D4FC, 0x8DD7D3, 0xF4FEFF,
                                          0xCAF8FF, 0xC3D9DF, 0x58D4FC, 0xB3F1FC};
  static const TSelectionBoxColors unfocused{0xF8F8F8, 0xE5E5E5, 0xD9D9D9, 0xFBFAFA,
                                             0xF0F0F0, 0xEFEFEF, clNone,   clNone};
  // Without focus the grey set is used whatever the style.
  if (!focused) return unfocused;
  return style == ssVista ? vista : style == ssWin7 ? win7 : office;
}

}  // namespace

void TBaseGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool, bool Select, bool Remap,
                                    TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                    TColor& AMirrorColorTo, TFont& AFont, TAlignment& HA, TVAlignment& VA,
                                    bool& WW, TCellGradientDirection& GD) {
  // ACol is the displayed column and decides whether the cell is fixed; c is the store column used
  // to look up the cell's properties.
  const int c = Remap ? RealColForPaint(ACol) : ACol;
  const bool fixed = AState.Contains(gdFixed) || ACol < FixedCols() || ARow < FixedRows();
  ABrush.Color = fixed ? FixedColor() : Color();
  ABrush.Style = bsSolid;
  AFont = Font;
  AColorTo = AMirrorColor = AMirrorColorTo = clNone;
  HA = taLeftJustify;
  VA = vtaTop;
  WW = FWordWrap;
  GD = GradientVertical;
  if (HasCellProperties(c, ARow)) {
    const TCellProperties* p = GridObjects(c, ARow);
    // A cell's own brush colour counts only when it is not clNone; its gradient colour, alignments
    // and word wrap are always taken as stored.
    if (p->BrushColor() != clNone) ABrush.Color = p->BrushColor();
    AColorTo = p->BrushColorTo();
    GD = p->GradientDirection;
    HA = p->Alignment;
    VA = p->VAlignment();
    WW = p->WordWrap();
  }
  const bool selected = FShowSel && ShowsSelectionColors(AState, Options());
  // Fixed cells never take the highlight colours, even inside the selection.
  if (Select && selected && !fixed) {
    ABrush.Color = clHighlight;
    AFont.SetColor(clHighlightText);
  }
}

// FDrawingCell lets the contents hooks know they run inside DrawCell; if one of them raises
// OnDrawCell it sets FDrawCellRaised, and the event is not raised a second time here.
void TBaseGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  FDrawingCell = true;
  FDrawCellRaised = false;
  // The guard clears both flags even if painting throws, so a later PaintCell on another canvas is
  // never taken to be inside DrawCell.
  plat::TScopeGuard reset([this] { FDrawingCell = FDrawCellRaised = false; });
  PaintCellCore(Canvas(), ACol, ARow, true, AState, ARect);
  if (OnDrawCell && !FDrawCellRaised) OnDrawCell(this, ACol, ARow, ARect, AState);
}

void TBaseGrid::PaintCell(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  PaintCellCore(ACanvas, ACol, ARow, true, AState, ARect);
}

void TBaseGrid::PaintCellExt(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect,
                             TGridDrawState AState) {
  PaintCellCore(ACanvas, ACol, ARow, false, AState, ARect);
}

void TBaseGrid::PaintCellCore(TCanvas& cv, int ACol, int ARow, bool FullCell, TGridDrawState AState,
                              TRect r) {
  // A hidden last row is only filled with the grid colour: no lines and no contents.
  if (FHideLastRow && ARow == RowCount() - 1) {
    cv.Brush.Color = Color();
    cv.Brush.Style = bsSolid;
    cv.Pen.Color = Color();
    cv.FillRect(r);
    return;
  }
  const int c = RealColForPaint(ACol);
  int bc = c, br = ARow;
  // For a covered cell ResolveBaseCell returns false and sets bc and br to the range's base cell.
  if (!ResolveBaseCell(c, ARow, bc, br)) {
    // A covered cell: its range is painted once in this pass.
    TCellProperties* base = HasCellProperties(bc, br) ? GridObjects(bc, br) : nullptr;
    // The stamp is set before painting, so the other covered cells of the range skip it in this
    // pass.
    if (base && base->FPaintID != FPaintID) {
      base->FPaintID = FPaintID;
      PaintCell(cv, DisplColIndex(bc), br, r, AState);
    }
    return;
  }

  const bool fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
  if (FullCell) {
    // A fixed cell is never painted as selected.
    if (fixed) AState = (AState - gdSelected) + gdFixed;
    // A whole cell takes its rectangle from CellRect, while PaintCellExt keeps the caller's
    // rectangle unchanged.
    r = CellRect(ACol, ARow);
    // A range painted as its own base cell is not painted again for its
    // covered cells in this pass.
    if (HasCellProperties(c, ARow)) GridObjects(c, ARow)->FPaintID = FPaintID;
  }

  // A cell scrolled partly under the fixed area must not paint over it. Only
  // a whole cell is placed in the grid's own coordinates.
  const int x0 = ACol < FixedCols() ? 0 : FixedColsWidth();
  const int y0 = ARow >= FixedRows() ? FixedRowsHeight() : 0;
  // For example, with one fixed column 64 pixels wide, a scrolled cell whose r.Left is 40 is
  // clipped so that it paints only from x 64 on.
  const bool clip = FullCell && ((ACol >= FixedCols() && FixedCols() > 0 && r.Left < x0) ||
                                 (ARow >= FixedRows() && FixedRows() > 0 && r.Top < y0));
  const bool rtl = UseRightToLeftAlignment();
  if (clip) {
    // This Save is paired with the Restore at the end.
    cv.Save();
    // Mirrored, the fixed columns hold the right edge.
    cv.IntersectClipRect(rtl ? Rect(0, y0, ClientWidth() - x0, Height()) : Rect(x0, y0, Width(), Height()));
  }

  cv.Pen.Width = 1;
  cv.Font = Font;
  TBrush brush;
  TFont font;
  TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
  TAlignment ha = taLeftJustify;
  TVAlignment va = vtaTop;
  bool ww = FWordWrap;
  TCellGradientDirection gd = GradientVertical;
  GetVisualProperties(ACol, ARow, AState, false, true, true, brush, colorTo, mirror, mirrorTo, font, ha, va,
                      ww, gd);
  const bool selected = AState.Contains(gdSelected);

  // A selected cell takes the hover colours only when hcSelected is in HoverRowCells, and a fixed
  // cell only when hcFixed is. Hover drops the mirror colours and sets the gradient to vertical.
  if (HoverRow && ARow == FHoverRowIdx && !(selected && !(HoverRowCells & (1u << hcSelected))) &&
      !(fixed && !(HoverRowCells & (1u << hcFixed)))) {
    brush.Color = HoverRowColor;
    colorTo = HoverRowColorTo;
    mirror = mirrorTo = clNone;
    gd = GradientVertical;
  }
  // This test comes after the hover one, so the active row wins. It covers the non-fixed cells of
  // the current row, leaving out the current cell while the selection is shown. A selected cell
  // painted by PaintCellExt always takes these colours.
  if ((FActiveRowShow && ARow == Row() && ACol >= FixedCols() && (ACol != Col() || !FShowSel)) ||
      (!FullCell && selected)) {
    brush.Color = FActiveRowColor;
    colorTo = FActiveRowColorTo;
    mirror = FActiveRowMirrorColor;
    mirrorTo = FActiveRowMirrorColorTo;
  }
  cv.Brush = brush;
  cv.Brush.Style = bsSolid;
  cv.Pen.Color = brush.Color;

  if (selected && FSelectionStyle != ssDefault && FShowSel) {
    const TGridRect s = Selection();
    const int left = std::min(s.Left, s.Right), right = std::max(s.Left, s.Right);
    // With selected columns 2 to 5, column 2 is the left end, 5 the right end, 3 and 4 the middle.
    // A one-column selection stays ssgWhole.
    int kind = ssgWhole;
    // The selection's first column is its right end when the columns run right to left.
    if (ACol == left && left < right) kind = rtl ? ssgRightEnd : ssgLeftEnd;
    else if (ACol == right && right > left) kind = rtl ? ssgLeftEnd : ssgRightEnd;
    else if (left < ACol && ACol < right) kind = ssgMiddle;
    TRect box = r;
    // Where no grid line is drawn, the box grows by a pixel so that neighbouring boxes meet.
    if (!Options().Contains(goHorzLine)) ++box.Bottom;
    if (!Options().Contains(goVertLine)) (rtl ? --box.Left : ++box.Right);
    const TSelectionBoxColors& sc =
        SelectionBoxColors(FSelectionStyle, Focused() || Options().Contains(goDrawFocusSelected));
    DrawStyledSelection(cv, sc.From, sc.To, sc.Mirror, sc.MirrorTo, sc.InnerTop, sc.InnerBottom, sc.Border,
                        sc.Corner, Color(), box, kind);
  } else if (!(IsVCLStyled() && (fixed || selected))) {
    // Without a mirror colour a plain gradient is drawn, 64 steps from the brush colour to
    // colorTo.
    if (mirrorTo == clNone) DrawGradient(cv, brush.Color, colorTo, 64, r, gd == GradientHorizontal);
    else DrawMirrorGradientBox(cv, r, brush.Color, colorTo, mirror, mirrorTo, true, clNone, false, true);
  }

  // Grid lines in the grid's own width and colours.
  int h = 1;
  bool drawLines = true;
  if (fixed) {
    cv.Pen.Color = FGridFixedLineColor;
    cv.Pen.Width = 1;
  } else {
    // A line width of 0 turns off lines in normal cells; fixed cells always use a 1-pixel pen.
    drawLines = FGridLineWidth > 0;
    cv.Pen.Color = FGridLineColor;
    cv.Pen.Width = std::max(1, FGridLineWidth);
    // h keeps a wide pen inside the cell: width 1 or 2 gives h 1, width 3 gives h 2, so the line
    // centre sits 2 pixels inside the bottom edge.
    h = (FGridLineWidth + 1) / 2;
  }
  if (drawLines) {
    const bool horz = fixed ? Options().Contains(goFixedHorzLine) : Options().Contains(goHorzLine);
    const bool vert = fixed ? Options().Contains(goFixedVertLine) : Options().Contains(goVertLine);
    // Mirrored, the column line runs along the cell's left edge.
    const int shift = rtl ? h - 1 : 1 - h;
    // In column 0 the horizontal line is left out when the grid has nodes; this is asked once per
    // pass.
    if (horz && !(ACol == 0 && NodesThisPaint())) {
      cv.MoveTo(r.Left + shift, r.Bottom - h);
      cv.LineTo(r.Right + shift, r.Bottom - h);
    }
    if (vert) {
      const int x = rtl ? r.Left + h - 1 : r.Right - h;
      cv.MoveTo(x, r.Bottom - h);
      cv.LineTo(x, r.Top - h);
    }
  }
  if (FullCell) {
    // Fixed cells lose one pixel on the line side and two at the bottom; normal cells shrink by
    // the line width on every side.
    TRect inner = r;
    if (fixed) {
      (rtl ? inner.Left += 1 : inner.Right -= 1);
      inner.Bottom -= 2;
    } else {
      InflateRect(inner, -FGridLineWidth, -FGridLineWidth);
    }
    // The contents use the font from GetVisualProperties, highlight colour included, not the grid
    // font set earlier.
    cv.Font = font;
    DrawCellContents(cv, ACol, ARow, inner, AState);
  }
  if (clip) cv.Restore();
  // DrawCellContents may leave the brush clear, so both styles are reset for the next cell.
  cv.Brush.Style = bsSolid;
  cv.Pen.Style = psSolid;
}

// The text comes from the store column and is centred on both axes: a 40-pixel-wide text in a
// 100-pixel rectangle starts 30 pixels in. TextRect clips it to ARect.
void TBaseGrid::DrawCellContents(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState) {
  const std::string text = GetCellEx(RealColForPaint(ACol), ARow);
  // An empty cell draws nothing and leaves the brush style as it was.
  if (text.empty()) return;
  const TSize ext = ACanvas.TextExtent(text);
  ACanvas.Brush.Style = bsClear;
  ACanvas.TextRect(ARect, ARect.Left + (ARect.Width() - ext.cx) / 2,
                   ARect.Top + (ARect.Height() - ext.cy) / 2, text);
}
