#include "platform/gfx/image_list.h"

int TImageList::Add(const TBitmap& bmp) {
  TBitmap b(width_, height_);
  b.Canvas().StretchDraw(Rect(0, 0, width_, height_), bmp);
  b.Transparent = true;
  images_.push_back(b);
  return Count() - 1;
}

void TImageList::Draw(TCanvas& c, int x, int y, int index) const {
  if (index < 0 || index >= Count()) return;
  c.Draw(x, y, images_[size_t(index)]);
}
