/*
 * Measures a caption and places a label around a control's rectangle. LabelTextWidth supplies the
 * TextWidth that LabelPlace needs for the positions left of the control. The other positions use
 * only the label's own size and the margin.
 */
#include "controls/drawing/label_placement.h"

// A 1 by 1 bitmap serves only as a canvas that carries the font. With DT_CALCRECT, DrawText draws
// nothing and resizes r to the caption's extent, so r's width is the answer.
int LabelTextWidth(const std::string& Caption, const TFont& Font) {
  TBitmap m(1, 1);
  m.Canvas().Font.Assign(Font);
  TRect r = Rect(0, 0, 1000, 255);
  m.Canvas().DrawText(Caption, r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return r.Right - r.Left;
}

TPoint LabelPlace(TLabelPosition Position, const TRect& Control, int TextWidth, int LabelWidth, int LabelHeight,
                  int Margin) {
  const int L = Control.Left, T = Control.Top, W = Control.Right - Control.Left, H = Control.Bottom - Control.Top;
  // Integer division drops the half pixel: a control 20 high with a label 13 high gives middle = T
  // + 7 / 2 = T + 3.
  const int middle = T + (H - LabelHeight) / 2, centre = L + (W - LabelWidth) / 2;
  const int left = L - TextWidth - Margin, above = T - LabelHeight - Margin, below = T + H + Margin;
  switch (Position) {
    case lpLeftTop: return Point(left, T);
    case lpLeftCenter: return Point(left, middle);
    case lpLeftBottom: return Point(left, T + H - LabelHeight);
    case lpTopLeft: return Point(L, above);
    case lpBottomLeft: return Point(L, below);
    case lpLeftTopLeft: return Point(L - Margin, T);
    case lpLeftCenterLeft: return Point(L - Margin, middle);
    case lpLeftBottomLeft: return Point(L - Margin, T + H - LabelHeight);
    case lpTopCenter: return Point(centre, above);
    case lpBottomCenter: return Point(centre, below);
    case lpRightTop: return Point(L + W + Margin, T);
    case lpRightCenter: return Point(L + W + Margin, middle);
    case lpRighBottom: return Point(L + W + Margin, T + H - LabelHeight);
    case lpTopRight: return Point(L + W - LabelWidth, above);
    case lpBottomRight: return Point(L + W - LabelWidth, below);
  }
  return Point(L, T);
}
