#pragma once
// An image list: pictures of one size, drawn by index with the colour of
// each picture's bottom-left pixel left out.
#include <vector>

#include "platform/gfx/graphics.h"

class TImageList {
 public:
  TImageList(int width = 16, int height = 16) : width_(width), height_(height) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return int(images_.size()); }
  // Adds a copy scaled to the list's size; returns its index.
  int Add(const TBitmap& bmp);
  // Nothing for an index outside the list.
  void Draw(TCanvas& c, int x, int y, int index) const;

 private:
  int width_, height_;
  std::vector<TBitmap> images_;
};
