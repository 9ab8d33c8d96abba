/*
 * Shows a column picture in a topmost popup window that takes no input and never activates, moves
 * it with the pointer and hides it. PrepareAndShow creates that window on its first call and
 * reuses it on later drags. EndDrag only hides it; the window lives until the object is destroyed.
 */
#include "controls/tree/header_drag_image.h"

#include <algorithm>

#include "platform/ui/custom_control.h"
#include "platform/ui/popup_window.h"

TLTHeaderDragImage::TLTHeaderDragImage() = default;
TLTHeaderDragImage::~TLTHeaderDragImage() = default;

void TLTHeaderDragImage::PrepareAndShow(const TBitmap& Picture, TPoint ImagePosition, TPoint HotSpot) {
  FPicture.Assign(Picture);
  FPosition = ImagePosition;
  FHotSpot = HotSpot;
  if (!FWindow) {
    FWindow = std::make_unique<TCustomControl>();
    MakePopupWindow(FWindow.get(), psTopmost | psToolWindow | psNoInput | psNoActivate);
  }
  SetLayeredPicture(FWindow.get(), FPicture, std::clamp(255 - Transparency, 0, 255));
  FWindow->SetBounds(FPosition.X, FPosition.Y, FPicture.Width(), FPicture.Height());
  FWindow->SetVisible(true);
  FVisible = true;
}

void TLTHeaderDragImage::DragTo(TPoint P, bool ForceRepaint) {
  if (!FVisible) return;
  // The hot spot always holds the last pointer point, so dx and dy are the step since the last
  // call; picture and hot spot move by the same step. With RestrictHorizontal, hot spot (50,10)
  // and P (58,30) move both by (8,0).
  const int dx = P.X - FHotSpot.X, dy = RestrictHorizontal ? 0 : P.Y - FHotSpot.Y;
  FHotSpot = Point(FHotSpot.X + dx, FHotSpot.Y + dy);
  FPosition = Point(FPosition.X + dx, FPosition.Y + dy);
  FWindow->SetBounds(FPosition.X, FPosition.Y, FPicture.Width(), FPicture.Height());
  if (ForceRepaint) FWindow->Invalidate();
}

void TLTHeaderDragImage::EndDrag() {
  if (FWindow) FWindow->SetVisible(false);
  FVisible = false;
}
