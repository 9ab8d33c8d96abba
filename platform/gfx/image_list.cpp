/*
 * Keeps pictures scaled to one size and draws them by index, greying a copy when drawn disabled;
 * the destructor sends the free notices.
 */
#include "platform/gfx/image_list.h"

TCustomImageList::~TCustomImageList() { EndFreeNotices(); }

int TCustomImageList::Add(const TBitmap& bmp) {
  TBitmap b(width_, height_);
  // Each picture is stretched onto a fresh width_ by height_ bitmap, so every entry has the list's
  // size whatever the source's.
  b.Canvas().StretchDraw(Rect(0, 0, width_, height_), bmp);
  b.Transparent = bmp.Transparent;  // a transparent picture leaves its bottom-left colour out
  images_.push_back(b);
  // The new picture is last: the first Add returns 0.
  return Count() - 1;
}

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  const TBitmap& src = images_[size_t(index)];
  if (enabled) {
    canvas.Draw(x, y, src);
    return;
  }
  // The stored picture stays in colour; only this copy is greyed.
  TBitmap grey(src);
  for (int py = 0; py < grey.Height(); ++py)
    for (int px = 0; px < grey.Width(); ++px) {
      const TColor c = grey.Pixel(px, py);
      // Weighted brightness with 30, 59 and 11 per cent: pure red (255,0,0) gives 255*30/100 = 76.
      const int v = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
      grey.SetPixel(px, py, RGB(v, v, v));
    }
  canvas.Draw(x, y, grey);
}
