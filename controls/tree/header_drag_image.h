#pragma once
// The picture of a header column that follows the mouse while the column is
// dragged: a translucent window that never takes the focus or the mouse.
#include <memory>

#include "platform/gfx/graphics.h"

class TCustomControl;

class TLTHeaderDragImage {
 public:
  TLTHeaderDragImage();
  ~TLTHeaderDragImage();

  // Picture is the column as painted; ImagePosition its screen place and
  // HotSpot the screen point that grabbed it. Shown at once.
  void PrepareAndShow(const TBitmap& Picture, TPoint ImagePosition, TPoint HotSpot);
  // Follows the mouse (only sideways with RestrictHorizontal).
  void DragTo(TPoint P, bool ForceRepaint = false);
  void EndDrag();
  bool Visible() const { return FVisible; }
  const TBitmap& Picture() const { return FPicture; }
  // Screen position of the picture's top-left.
  TPoint Position() const { return FPosition; }
  bool RestrictHorizontal = false;
  // 0 opaque .. 255 invisible.
  int Transparency = 140;

 private:
  std::unique_ptr<TCustomControl> FWindow;
  TBitmap FPicture;
  TPoint FPosition{}, FHotSpot{};
  bool FVisible = false;
};
