/*
 * Paints gradient fills, mirrored two-part boxes and a rounded selection box. DrawGradient is the
 * shared stepping routine; DrawMirrorGradientBox runs it once or over two halves, and
 * DrawStyledSelection draws its lines and corner pixels before filling the inside through it. The
 * pen and brush colours stay as the last drawing set them.
 */
#include "controls/drawing/gradients.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

int Round(double v) { return int(std::nearbyint(v)); }

void Line(TCanvas& cv, int x0, int y0, int x1, int y1) {
  cv.MoveTo(x0, y0);
  cv.LineTo(x1, y1);
}

}  // namespace

void FillRectColor(TCanvas& canvas, const TRect& r, TColor color) {
  canvas.Brush.Color = color;
  canvas.FillRect(r);
}

void DrawGradient(TCanvas& canvas, TColor from, TColor to, int steps, TRect r, bool horizontal) {
  // A zero height draws nothing; an inverted height is swapped, while Left and Right are used as
  // given.
  if (r.Top == r.Bottom) return;
  if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
  // With one colour clNone the other fills the rectangle solid; with both clNone nothing is drawn.
  if (from == clNone || to == clNone) {
    const TColor c = from == clNone ? to : from;
    if (c == clNone) return;
    canvas.Brush.Color = c;
    canvas.Pen.Color = c;
    canvas.Rectangle(r);
    return;
  }
  const TColor a = ColorToRGB(from), b = ColorToRGB(to);
  // steps is limited to the span and to at least 1: width 101 with 128 steps gives span 100, steps
  // 100, stripe pitch w = 1.0 and stripe width e = 2.
  const int span = horizontal ? r.Right - r.Left - 1 : r.Bottom - r.Top - 1;
  steps = std::max(1, std::min(steps, span));
  const double w = double(span) / steps;
  const int e = int(w + 1);
  auto channel = [steps](int x, int y, int i) { return x + Round(double(i) * (y - x) / steps); };
  // steps + 1 stripes are drawn, so the last is exactly `to`; each starts at the truncated i * w
  // and is cut at the rectangle's end. For height 21 and 16 steps, w = 1.25 and stripe 3 starts at
  // 3.
  for (int i = 0; i <= steps; ++i) {
    const TColor c = RGB(channel(GetRValue(a), GetRValue(b), i), channel(GetGValue(a), GetGValue(b), i),
                         channel(GetBValue(a), GetBValue(b), i));
    canvas.Pen.Color = c;
    canvas.Brush.Color = c;
    const int o = int(i * w);
    if (horizontal) canvas.Rectangle(r.Left + o, r.Top, std::min(r.Right, r.Left + o + e), r.Bottom);
    else canvas.Rectangle(r.Left, r.Top + o, r.Right, std::min(r.Bottom, r.Top + o + e));
  }
}

void DrawMirrorGradientBox(TCanvas& canvas, TRect r, TColor color, TColor colorTo, TColor mirrorColor,
                           TColor mirrorColorTo, bool vertical, TColor borderColor, bool sidesOnly,
                           bool fill) {
  if (fill && color != clNone) {
    if (mirrorColor == clNone && colorTo == clNone) {
      canvas.Brush.Color = color;
      canvas.Brush.Style = bsSolid;
      canvas.Pen.Color = color;
      canvas.Pen.Width = 1;
      canvas.Pen.Style = psSolid;
      // Only the solid fill grows by a row; r is a local copy, so the border drawn below takes the
      // enlarged rectangle too.
      ++r.Bottom;
      canvas.FillRect(r);
    } else if (mirrorColor == clNone) {
      // A vertical box runs its colours from top to bottom.
      DrawGradient(canvas, color, colorTo, 128, r, !vertical);
    } else {
      TRect first = r, second = r;
      // The halves meet in the middle: height 21 from Top 0 gives 0..10 and 10..21.
      if (vertical) first.Bottom = second.Top = r.Top + (r.Bottom - r.Top) / 2;
      else first.Right = second.Left = r.Left + (r.Right - r.Left) / 2;
      DrawGradient(canvas, color, colorTo, 128, first, !vertical);
      DrawGradient(canvas, mirrorColor, mirrorColorTo, 128, second, !vertical);
    }
  }
  if (borderColor == clNone) return;
  // sidesOnly draws just the left and right edges.
  if (sidesOnly) {
    canvas.Pen.Color = borderColor;
    Line(canvas, r.Left, r.Top, r.Left, r.Bottom);
    Line(canvas, r.Right - 1, r.Top, r.Right - 1, r.Bottom);
  } else {
    canvas.Brush.Color = borderColor;
    canvas.FrameRect(r);
  }
}

void DrawStyledSelection(TCanvas& canvas, TColor color, TColor colorTo, TColor mirrorColor,
                         TColor mirrorColorTo, TColor innerTopColor, TColor innerBottomColor,
                         TColor borderColor, TColor cornerColor, TColor backgroundColor, const TRect& r,
                         int kind) {
  // Rt is the last column, Bt two rows above Bottom and M the middle row: r = (0, 0, 50, 22) gives
  // Rt = 49, Bt = 20, M = 10.
  const int L = r.Left, T = r.Top, Rt = r.Right - 1, Bt = r.Bottom - 2, M = T + (Bt - T) / 2;
  const bool leftEnd = kind == ssgWhole || kind == ssgLeftEnd;
  const bool rightEnd = kind == ssgWhole || kind == ssgRightEnd;
  // Rounded ends inset the border lines and the fill by two pixels; open ends start at the edge so
  // neighbouring pieces meet.
  const int dl = kind == ssgRightEnd || kind == ssgMiddle ? 0 : 2;
  const int dr = kind == ssgLeftEnd || kind == ssgMiddle ? 0 : 2;

  canvas.Pen.Color = innerTopColor;
  Line(canvas, L, T + 1, Rt, T + 1);
  if (leftEnd) Line(canvas, L + 1, T + 1, L + 1, M);
  if (rightEnd) Line(canvas, Rt - 2, T + 1, Rt - 2, M);

  canvas.Pen.Color = innerBottomColor;
  Line(canvas, L, Bt - 1, Rt, Bt - 1);
  if (leftEnd) Line(canvas, L + 1, M, L + 1, Bt - 1);
  if (rightEnd) Line(canvas, Rt - 2, M, Rt - 2, Bt - 1);

  canvas.Pen.Color = borderColor;
  Line(canvas, L + dl, T, Rt - dr, T);
  Line(canvas, L + dl, Bt, Rt - dr, Bt);
  if (rightEnd) Line(canvas, Rt - 1, T + 2, Rt - 1, Bt - 1);
  if (leftEnd) Line(canvas, L, T + 2, L, Bt - 1);

  // Each rounded end shades three pixels at each of its corners in cornerColor and gives the
  // outermost corner pixel the background colour.
  if (leftEnd) {
    for (const TPoint p : {Point(L + 1, T), Point(L + 1, T + 1), Point(L, T + 1), Point(L + 1, Bt),
                           Point(L + 1, Bt - 1), Point(L, Bt - 1)})
      canvas.SetPixel(p.X, p.Y, cornerColor);
    canvas.SetPixel(L, T, backgroundColor);
    canvas.SetPixel(L, Bt, backgroundColor);
  }
  if (rightEnd) {
    for (const TPoint p : {Point(Rt - 2, T), Point(Rt - 2, T + 1), Point(Rt - 1, T + 1), Point(Rt - 2, Bt),
                           Point(Rt - 2, Bt - 1), Point(Rt - 1, Bt - 1)})
      canvas.SetPixel(p.X, p.Y, cornerColor);
    canvas.SetPixel(Rt - 1, T, backgroundColor);
    canvas.SetPixel(Rt - 1, Bt, backgroundColor);
  }

  const TRect f = Rect(L + dl, T + 2, Rt - dr, Bt - 1);
  // Without colorTo the inside is solid even when mirror colours are set; with colorTo but no
  // mirrorColor one gradient fills it; otherwise the upper half takes color to colorTo and the
  // lower mirrorColor to mirrorColorTo.
  if (colorTo == clNone) {
    canvas.Brush.Color = color;
    canvas.Pen.Color = color;
    canvas.FillRect(f);
  } else if (mirrorColor == clNone) {
    DrawGradient(canvas, color, colorTo, 16, f, false);
  } else {
    TRect upper = f, lower = f;
    upper.Bottom = lower.Top = f.Top + (f.Bottom - f.Top) / 2;
    DrawGradient(canvas, color, colorTo, 16, upper, false);
    DrawGradient(canvas, mirrorColor, mirrorColorTo, 16, lower, false);
  }
}
