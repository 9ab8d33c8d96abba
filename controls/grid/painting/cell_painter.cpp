/*
 * Turns a cell look into canvas calls for text, borders, fixed-cell edges and faces, and the
 * selection frame. Each method draws straight on the canvas it was built with. FixedFace and
 * FixedFaceSplit shrink the rect they are given, so the caller draws the text after them in what
 * is left.
 */
#include "controls/grid/painting/cell_painter.h"

#include <algorithm>

#include "controls/drawing/color_routines.h"
#include "controls/drawing/gradients.h"
#include "controls/grid/painting/drawing_routines.h"
#include "controls/grid/model/cell_text.h"
#include "platform/gfx/themes.h"

bool GradientLook(TGridLook l) {
  return l == glSuite || l == glXP || l == glVista || l == glWin7 || l == glOffice2007 || l == glCustom;
}

void TCellPainter::Text(const std::string& text, TRect tr, const TCellLook& look) {
  unsigned flags = DT_EXPANDTABS | DT_NOPREFIX;
  // DT_VCENTER and DT_BOTTOM act only with DT_SINGLELINE; wrapped or multi-line texts are placed
  // by hand below.
  if (look.VAlign == vtaCenter) flags |= DT_VCENTER;
  else if (look.VAlign == vtaBottom) flags |= DT_BOTTOM;
  if (look.HAlign == taCenter) flags |= DT_CENTER;
  else if (look.HAlign == taRightJustify) flags |= DT_RIGHT;
  const bool multi = CountTextLines(text, false) > 1;
  // A multi-line text without word wrap gets neither flag, and so no ellipsis either.
  if (look.WordWrap) flags |= DT_WORDBREAK;
  else if (!multi) flags |= DT_SINGLELINE;
  if (look.Ellipsis && (flags & (DT_WORDBREAK | DT_SINGLELINE))) flags |= DT_END_ELLIPSIS;
  if (look.VAlign != vtaTop && !(flags & DT_SINGLELINE)) {
    // Vertical placement of a wrapped text: measure, then move down.
    TRect m = tr;
    const int h = cv.DrawText(text, m, flags | DT_CALCRECT);
    // A 40-pixel cell with a 16-pixel text centred moves Top down 12; bottom placement never
    // raises Top, so an over-tall text keeps its start.
    if (look.VAlign == vtaCenter) tr.Top += std::max(0, (tr.Height() - h) / 2);
    else tr.Top = std::max(tr.Top, tr.Bottom - h);
  }
  // A clear brush keeps the painted background under the text; solid is restored afterwards, not
  // the earlier style.
  cv.Brush.Style = bsClear;
  cv.DrawText(text, tr, flags);
  cv.Brush.Style = bsSolid;
}

void TCellPainter::Borders(const TRect& r, TCellBorders sides, const TPen& pen, bool vertLines, bool horzLines,
                           int lineWidth) {
  const TPen pens[4] = {pen, pen, pen, pen};
  Borders(r, sides, pen, pens, vertLines, horzLines, lineWidth);
}

void TCellPainter::Borders(const TRect& r, TCellBorders sides, const TPen& pen, const TPen (&sidePens)[4],
                           bool vertLines, bool horzLines, int lineWidth) {
  if (sides == 0) return;
  const TPen old = cv.Pen;
  // The box starts one pixel outside r, then gives up half the pen width, rounded up, on sides
  // with grid lines: a 3-pixel pen with vertLines puts the left line at r.Left + 1.
  TRect b{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
  const int e = (pen.Width + 1) / 2;
  const int dx = vertLines ? e : 0, dy = horzLines ? e : 0;
  b.Left += dx;
  b.Right -= dx;
  b.Top += dy;
  b.Bottom -= dy;
  // sides is a bit set indexed by cbLeft and the others; sidePens go left, top, right, bottom,
  // hence indexes 0, 2, 1, 3 below.
  if (sides & (1u << cbLeft)) {
    cv.Pen = sidePens[0];
    // Vertical lines start at r.Top - 1, and the left one is kept at x 0 or more.
    cv.MoveTo(std::max(0, b.Left), b.Top - dy);
    cv.LineTo(std::max(0, b.Left), b.Bottom);
  }
  if (sides & (1u << cbRight)) {
    cv.Pen = sidePens[2];
    cv.MoveTo(b.Right - 1, b.Top - dy);
    cv.LineTo(b.Right - 1, b.Bottom);
  }
  if (sides & (1u << cbTop)) {
    cv.Pen = sidePens[1];
    // lineWidth 0 puts the top line one pixel inside the box; otherwise it moves up by lineWidth,
    // clamped at y 0.
    const int y = lineWidth == 0 ? b.Top + 1 : std::max(0, b.Top - lineWidth);
    cv.MoveTo(b.Left, y);
    cv.LineTo(b.Right, y);
  }
  if (sides & (1u << cbBottom)) {
    cv.Pen = sidePens[3];
    cv.MoveTo(b.Left - 1 - lineWidth, b.Bottom - 1);
    cv.LineTo(b.Right, b.Bottom - 1);
  }
  cv.Pen = old;
}

void TCellPainter::FixedEdges(const TRect& r, TGridLook look, TColor fixedColor, bool fixedHorzLine,
                              bool fixedVertLine, bool mirrored) {
  if (look == glClassic && mirrored) {
    // The left-to-right picture below, column x drawn at r.Left + r.Right - 1 - x.
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    const TBrush keep = cv.Brush;
    auto fill = [&](int x1, int y1, int x2, int y2, TColor c) {
      cv.Brush.Color = c;
      cv.Brush.Style = bsSolid;
      cv.FillRect(TRect{x1, y1, x2, y2});
    };
    // Later fills paint over earlier ones: the black left column and bottom row cover the
    // dark-shadow fills there.
    fill(R - 2, T + 1, R - 1, B + 1, clBtnHighlight);
    fill(L, T + 1, R - 1, T + 2, clBtnHighlight);
    fill(L, T + 1, L + 1, B + 1, cl3DDkShadow);
    fill(L, B, R - 1, B + 1, cl3DDkShadow);
    fill(L + 1, T + 1, L + 2, B, clBtnShadow);
    fill(L + 1, B - 1, R - 1, B, clBtnShadow);
    fill(L, T + 1, L + 1, B, clBlack);
    fill(L, B, R - 1, B + 1, clBlack);
    cv.Brush = keep;
    cv.Pen = TPen{clBlack, 1, psSolid, pmCopy};
  } else if (look == glClassic) {
    // e is r moved one pixel right and down; each DrawEdge gets a fresh copy of it, then a black
    // line closes the right and bottom.
    TRect e{r.Left + 1, r.Top + 1, r.Right, r.Bottom + 1};
    TRect inner = e;
    cv.DrawEdge(inner, BDR_RAISEDINNER, BF_LEFT | BF_TOP);
    inner = e;
    cv.DrawEdge(inner, EDGE_RAISED, BF_RIGHT | BF_BOTTOM);
    cv.Pen = TPen{clBlack, 1, psSolid, pmCopy};
    cv.MoveTo(e.Right - 1, e.Top);
    cv.LineTo(e.Right - 1, e.Bottom - 1);
    cv.LineTo(e.Left - 1, e.Bottom - 1);
  } else if (look == glSuite || look == glXP) {
    const int bottom = r.Bottom + 1;
    // These looks draw only with fixedHorzLine: a half-tone bottom line and white top and left
    // lines; fixedVertLine is not used.
    if (fixedHorzLine) {
      cv.Pen.Width = 1;
      cv.Pen.Style = psSolid;
      cv.Pen.Color = HalveColor(fixedColor);
      cv.MoveTo(r.Left, bottom - 1);
      cv.LineTo(r.Right - 1, bottom - 1);
      cv.Pen.Color = clWhite;
      cv.MoveTo(r.Right - 2, r.Top + 1);
      cv.LineTo(r.Left + 1, r.Top + 1);
      cv.LineTo(r.Left + 1, bottom - 1);
    }
  } else if (look == glSoft) {
    const int right = r.Right + 1, bottom = r.Bottom + 1;
    cv.Pen.Width = 1;
    cv.Pen.Style = psSolid;
    if (fixedHorzLine) {
      cv.Pen.Color = HalveColor(fixedColor);
      cv.MoveTo(r.Left, bottom - 1);
      cv.LineTo(right - 1, bottom - 1);
      cv.Pen.Color = clWhite;
      cv.MoveTo(right, r.Top + 1);
      cv.LineTo(r.Left + 1, r.Top + 1);
      cv.LineTo(r.Left + 1, bottom - 1);
    }
    // The vertical pair stands at r.Right - 1 (dark) and r.Right (white).
    if (fixedVertLine) {
      cv.Pen.Color = HalveColor(fixedColor);
      cv.MoveTo(right - 2, r.Top);
      cv.LineTo(right - 2, bottom - 1);
      cv.Pen.Color = clWhite;
      cv.MoveTo(right - 1, r.Top);
      cv.LineTo(right - 1, bottom - 1);
    }
  }
}

void TCellPainter::FixedFace(TRect& r, const TFixedFace& face) {
  TRect h = r;
  if (face.Hot) ++h.Bottom;
  DrawMirrorGradientBox(cv, h, face.From, face.To, face.MirrorFrom, face.MirrorTo, true, face.Border, false, true);
  if (!face.DropDown) return;
  cv.Pen = TPen{face.DropDownLine, 1, psSolid, pmCopy};
  // The divider is 15 pixels from the left or 16 from the right, with the triangle inside those 16
  // pixels, which r then gives up.
  const int line = face.DropDownLeft ? r.Left + 15 : r.Right - 16;
  cv.MoveTo(line, r.Top);
  cv.LineTo(line, r.Bottom);
  DrawDownTriangle(cv, face.DropDownLeft ? r.Left + 7 : r.Right - 8, r.Top + 8, clBlack);
  (face.DropDownLeft ? r.Left += 16 : r.Right -= 16);
}

void TCellPainter::FixedFaceSplit(TRect& r, const TFixedFace& button, const TFixedFace& rest) {
  const bool atLeft = button.DropDownLeft;
  TRect part{r.Left, r.Top, r.Right - 16, r.Bottom}, knob{r.Right - 16, r.Top, r.Right, r.Bottom};
  if (atLeft) {
    knob = TRect{r.Left, r.Top, r.Left + 16, r.Bottom};
    part = TRect{r.Left + 16, r.Top, r.Right, r.Bottom};
  }
  TFixedFace plain = rest;
  // The rest is drawn without a drop-down, so it gets no second button; only the button's
  // DropDownLeft chooses the side.
  plain.DropDown = false;
  FixedFace(part, plain);
  FixedFace(knob, button);
  (atLeft ? r.Left += 16 : r.Right -= 16);
}

void TCellPainter::SelectionFrame(const TRect& r, const TSelectionSides& sides, TColor color, int lineWidth) {
  cv.Pen = TPen{color, 2, psSolid, pmCopy};
  const int lw = lineWidth;
  if (sides.Left) {
    // Left and top lines move out by lineWidth - 1 to lie over the grid line; the right line is at
    // r.Right - 1 and the bottom at r.Bottom.
    cv.MoveTo(r.Left - lw + 1, r.Bottom);
    cv.LineTo(r.Left - lw + 1, r.Top - lw);
  }
  if (sides.Right) {
    cv.MoveTo(r.Right - 1, r.Top - lw);
    cv.LineTo(r.Right - 1, r.Bottom);
  }
  // With a right side drawn, the top and bottom lines stop one pixel short of r.Right.
  const int rx = sides.Right ? r.Right - 1 : r.Right;
  if (sides.Top) {
    cv.MoveTo(r.Left - lw + 1, r.Top - lw + 1);
    cv.LineTo(rx, r.Top - lw + 1);
  }
  if (sides.Bottom) {
    cv.MoveTo(r.Left - lw + 1, r.Bottom);
    cv.LineTo(rx, r.Bottom);
  }
  if (sides.Resizer) {
    cv.Brush.Style = bsSolid;
    cv.Brush.Color = color;
    cv.FillRect(sides.ResizerLeft ? TRect{r.Left, r.Bottom - 4, r.Left + 4, r.Bottom}
                                  : TRect{r.Right - 4, r.Bottom - 4, r.Right, r.Bottom});
  }
  // Only the width goes back to 1; the pen keeps color and the brush stays solid.
  cv.Pen.Width = 1;
}

void TCellPainter::RightFixedEdges(const TRect& r, bool fixedHorzLine, bool fixedVertLine) {
  cv.Pen = TPen{0x808080, 1, psSolid, pmCopy};
  if (fixedHorzLine) {
    cv.MoveTo(r.Left - 1, r.Top - 1);
    cv.LineTo(r.Right + 1, r.Top - 1);
    cv.MoveTo(r.Left - 1, r.Bottom + 1);
    cv.LineTo(r.Right + 1, r.Bottom + 1);
  }
  if (fixedVertLine) {
    cv.MoveTo(r.Left - 1, r.Top - 1);
    cv.LineTo(r.Left - 1, r.Bottom + 1);
    cv.MoveTo(r.Right + 1, r.Top - 1);
    cv.LineTo(r.Right + 1, r.Bottom + 1);
  }
}
