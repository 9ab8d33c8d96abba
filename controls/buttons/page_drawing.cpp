/*
 * Paints stepped gradients, copies bitmap blocks with one colour left out, and draws a picture
 * three-sliced along one axis. FillGradientRect saves the canvas pen and brush, lays overlapping
 * solid stripes and then puts both back. Both sliced entry points go through DrawSliced, which
 * draws each block through StretchBltTransparent with the bitmap's bottom-left pixel as the
 * transparent colour.
 */
#include "controls/buttons/page_drawing.h"

#include <cmath>

namespace {
// Rounds half to even, as the stripe rule counts.
int RoundEven(double v) { return int(std::nearbyint(v)); }
}  // namespace

void FillGradientRect(TCanvas& c, const TRect& r, TColor from, TColor to, int steps, TGradientDirection dir) {
  // A zero or negative step count draws a single stripe of `from` and keeps the divisions below
  // defined.
  const int n = steps <= 0 ? 1 : steps;
  const TColor a = ColorToRGB(from), b = ColorToRGB(to);
  const int len = dir == gdHorizontal ? r.Width() : r.Height();
  const TBrush keepBrush = c.Brush;
  const TPen keepPen = c.Pen;
  for (int i = 0; i < n; ++i) {
    // Stripe i lies i/n of the way, so `to` itself is never reached: with a channel from 0 to 255
    // and 16 steps, stripe 8 gets round(127.5) = 128 and stripe 15 gets 239.
    auto mix = [&](int p, int q) { return p + RoundEven(double(i) * (q - p) / n); };
    const TColor col = RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
                           mix(GetBValue(a), GetBValue(b)));
    // The extra pixel makes neighbours overlap so rounding leaves no gap: for length 100 and 16
    // steps, stripe 1 covers 6..12 and stripe 2 starts at round(12.5) = 12.
    const int start = RoundEven(double(i) * len / n), size = RoundEven(double(len) / n) + 1;
    c.Pen.Color = col;
    c.Brush.Color = col;
    c.Brush.Style = bsSolid;
    if (dir == gdHorizontal) c.FillRect(Rect(r.Left + start, r.Top, r.Left + start + size, r.Bottom));
    else c.FillRect(Rect(r.Left, r.Top + start, r.Right + 1, r.Top + start + size));
  }
  c.Brush = keepBrush;
  c.Pen = keepPen;
}

void BltTransparent(TCanvas& dest, int x, int y, int w, int h, const TBitmap& src, int sx, int sy,
                    TColor transparent) {
  dest.DrawTransparent(Rect(x, y, x + w, y + h), src, Rect(sx, sy, sx + w, sy + h), transparent);
}

void StretchBltTransparent(TCanvas& dest, const TRect& destRect, const TBitmap& src, const TRect& srcRect,
                           TColor transparent) {
  dest.DrawTransparent(destRect, src, srcRect, transparent);
}

namespace {
// Halves unchanged at both ends, the two middle lines stretched over the rest;
// `vertical` slices rows, otherwise columns.
void DrawSliced(TCanvas& c, int x, int y, int length, const TBitmap& bmp, bool vertical) {
  const int w = bmp.Width(), h = bmp.Height(), size = vertical ? h : w;
  // A picture with fewer than two lines along the slicing axis cannot give the two middle lines,
  // so nothing is drawn.
  if (w == 0 || h == 0 || size < 2) return;
  const TColor key = bmp.Pixel(0, h - 1);
  // For size 7, head is 3 and tail 4; a length below the picture's size makes middle negative, so
  // the middle block is skipped and the halves overlap.
  const int head = size / 2, tail = size - head, middle = length - head - tail;
  // A block of the picture along the slicing axis: from, count, to, drawn length.
  auto part = [&](int from, int count, int to, int drawn) {
    if (drawn <= 0) return;
    const TRect src = vertical ? Rect(0, from, w, from + count) : Rect(from, 0, from + count, h);
    const TRect dst =
        vertical ? Rect(x, y + to, x + w, y + to + drawn) : Rect(x + to, y, x + to + drawn, y + h);
    StretchBltTransparent(c, dst, bmp, src, key);
  };
  part(0, head, 0, head);
  part(head - 1, 2, head, middle);
  part(head, tail, length - tail, tail);
}
}  // namespace

void DrawBitmapSlicedVert(TCanvas& c, int x, int y, int height, const TBitmap& bmp) {
  DrawSliced(c, x, y, height, bmp, true);
}

void DrawBitmapSlicedHorz(TCanvas& c, int x, int y, int width, const TBitmap& bmp) {
  DrawSliced(c, x, y, width, bmp, false);
}
