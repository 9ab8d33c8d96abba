#pragma once
// An image list: pictures of one size, drawn by index (toolbar, tab and
// button images); a picture added as transparent keeps that.
#include <vector>

#include "platform/core/free_notice.h"
#include "platform/gfx/graphics.h"

// Freeing a list sends its notices, so controls that show it forget it.
class TCustomImageList : public TFreeNotifier {
 public:
  TCustomImageList(int width = 16, int height = 16) : width_(width), height_(height) {}
  TCustomImageList(const TCustomImageList&) = default;
  TCustomImageList& operator=(const TCustomImageList&) = default;
  ~TCustomImageList() override;
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return int(images_.size()); }
  // Adds a copy scaled to the list's size; returns its index.
  int Add(const TBitmap& bmp);
  // Nothing for an index outside the list; a disabled picture is drawn greyed.
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;

 private:
  int width_, height_;
  std::vector<TBitmap> images_;
};

class TImageList : public TCustomImageList {
 public:
  using TCustomImageList::TCustomImageList;
};
