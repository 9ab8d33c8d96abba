/*
 * Paints one cell's share of the grid background, so that neighbouring cells join into one picture
 * or gradient.
 */
#include "controls/grid/painting/background.h"

#include "controls/drawing/color_routines.h"
#include "controls/drawing/gradients.h"

void DrawCellBackgroundFixed(TCanvas& c, const TBackGround& b, const TRect& r) {
  if (b.Bitmap().Empty() || r.IsEmpty()) return;
  c.Save();
  c.IntersectClipRect(r);
  c.Draw(b.Left(), b.Top(), b.Bitmap());
  c.Restore();
}

void DrawCellBackgroundTiled(TCanvas& c, const TBackGround& b, const TRect& r, int offsetX, int offsetY) {
  const int w = b.Bitmap().Width(), h = b.Bitmap().Height();
  if (w <= 0 || h <= 0 || r.IsEmpty()) return;
  c.Save();
  c.IntersectClipRect(r);
  // Starting offset % w left of r puts the tile seams where the whole grid's tiling has them: w 32
  // and offsetX 70 start 6 pixels left.
  c.TileDraw(TRect{r.Left - offsetX % w, r.Top - offsetY % h, r.Right, r.Bottom}, b.Bitmap());
  c.Restore();
}

void DrawCellBackgroundGradient(TCanvas& c, const TBackGround& b, const TRect& r, int extent) {
  if (b.ColorTo() == clNone || r.IsEmpty()) return;
  const bool horz = b.Display() == bdGradientHorz;
  const TColor from = ColorToRGB(b.Color()), to = ColorToRGB(b.ColorTo());
  // r's edges are interpolated over 0..extent, so adjacent cells continue one gradient; extent 0
  // becomes 1 to keep the range non-zero.
  const int max = extent > 0 ? extent : 1;
  const TColor c1 = InterpolateColor(from, to, 0, horz ? r.Left : r.Top, max);
  const TColor c2 = InterpolateColor(from, to, 0, horz ? r.Right : r.Bottom, max);
  DrawGradient(c, c1, c2, 128, r, horz);
  c.Pen.Color = c2;
  c.Brush.Color = c2;
}
