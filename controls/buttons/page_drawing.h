#pragma once
// The drawing routines of the page control: stepped gradients, transparent
// bitmap copies and three-sliced tab pictures.
#include "platform/gfx/graphics.h"

enum TGradientDirection { gdVertical, gdHorizontal };

// Fills r with `steps` stripes (0 counts as 1) from `from` to `to`. Stripe n
// has the colour from + round(n * (to - from) / steps) per channel, starts at
// round(n * length / steps) and is round(length / steps) + 1 long, so the
// stripes reach one pixel past r along the gradient; across it they cover the
// column r.Right as well (vertical stripes stop at r.Bottom).
void FillGradientRect(TCanvas& c, const TRect& r, TColor from, TColor to, int steps, TGradientDirection dir);

// Copies the w x h block at (sx, sy) of src to (x, y), leaving `transparent` out.
void BltTransparent(TCanvas& dest, int x, int y, int w, int h, const TBitmap& src, int sx, int sy,
                    TColor transparent);
// The same with the source block stretched over destRect.
void StretchBltTransparent(TCanvas& dest, const TRect& destRect, const TBitmap& src, const TRect& srcRect,
                           TColor transparent);

// Draws bmp at (x, y) to `height` pixels: its top half as it is, the two rows
// at its middle stretched over the rest, its bottom half as it is. The colour
// of its bottom-left pixel is transparent.
void DrawBitmapSlicedVert(TCanvas& c, int x, int y, int height, const TBitmap& bmp);
// The same across `width` pixels with the left half, the two middle columns
// and the right half.
void DrawBitmapSlicedHorz(TCanvas& c, int x, int y, int width, const TBitmap& bmp);
