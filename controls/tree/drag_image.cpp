/*
 * TLTDragImage has two modes. With a data object, PrepareDrag gives the window system a 32-bit
 * copy with the hot spot at its centre and sets only disSystemSupport. Otherwise, when
 * MMXAvailable, it keeps its own buffers: the picture, a per-pixel alpha, the background captured
 * from the owner, and the composed FAlphaImage. ShowDragImage, DragTo and RecaptureBackground
 * refresh the background and recompose through BlendAndShow. EndDrag clears the states and
 * releases every buffer.
 */
#include "controls/tree/drag_image.h"

#include <algorithm>
#include <cmath>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/tree_drawing.h"
#include "controls/tree/tree_globals.h"

void TLTDragImage::PrepareDrag(const TBitmap& DragImage, TPoint ImagePosition, TPoint HotSpot,
                               TLTDataObject* DataObject) {
  const int w = DragImage.Width(), h = DragImage.Height();
  // Clearing first means a preparation that stops early leaves nothing from an earlier drag.
  FStates = {};
  FSystemImage.reset();
  if (DataObject && w > 0 && h > 0) {
    // The window system draws it: the transparent colour is left out.
    auto image = std::make_shared<TBitmap>(DragImage);
    image->SetPixelFormat(pf32bit);
    if (ColorKey != clNone) {
      const TColor key = ColorToRGB(ColorKey);
      for (int y = 0; y < h; ++y) {
        uint8_t* row = image->ScanLine(y);
        for (int x = 0; x < w; ++x)
          if (DragImage.Pixel(x, y) == key) std::fill(row + 4 * x, row + 4 * x + 4, uint8_t(0));
      }
    }
    FSystemImage = image;
    FSystemHotSpot = Point(w / 2, h / 2);
    FStates.Include(disSystemSupport);
    return;
  }
  // Without MMXAvailable or with an empty image, FStates stays empty, so ShowDragImage does
  // nothing.
  if (!MMXAvailable || w <= 0 || h <= 0) return;
  FLastPosition = HotSpot;
  FDragImage.SetSize(w, h);
  FDragImage.SetPixelFormat(pf32bit);
  FAlphaImage.SetSize(w, h);
  FAlphaImage.SetPixelFormat(pf32bit);
  FBackImage.SetSize(w, h);
  FBackImage.SetPixelFormat(pf32bit);
  TBitmap source(DragImage);
  // A nonzero PreBlendBias blends the copy with uniform alpha 255 and that bias; otherwise the
  // copy is plain.
  if (PreBlendBias != 0)
    BlendBitmapRect(&source, &FDragImage, Rect(0, 0, w, h), Point(0, 0), brmUniform, 255, PreBlendBias);
  else FDragImage.Canvas().Draw(0, 0, source);
  BuildAlphaChannel(DragImage);
  FImagePosition = ImagePosition;
  // ShowDragImage runs only when the states are exactly this set.
  FStates = {disHidden, disInDrag, disPrepared};
}

void TLTDragImage::BuildAlphaChannel(const TBitmap& Source) {
  const int w = Source.Width(), h = Source.Height();
  const double m = std::max(w, h);
  const TColor key = ColorKey == clNone ? clNone : ColorToRGB(ColorKey);
  FAlpha.assign(size_t(w) * size_t(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (key != clNone && Source.Pixel(x, y) == key) continue;
      // Alpha falls off with the distance from the centre, scaled by the longer side. In a 100 x
      // 50 image (m = 100), the centre gets 255, while (0, 25) gives d = 0.5 and 255 * exp(-4),
      // about 5. Colour-key pixels stay 0.
      const double dx = (x - w / 2) / m, dy = (y - h / 2) / m;
      FAlpha[size_t(y) * size_t(w) + size_t(x)] =
          uint8_t(std::lround(255.0 * std::exp(-8.0 * std::sqrt(dx * dx + dy * dy))));
    }
}

void TLTDragImage::CaptureScreen(TBitmap& Target, TPoint ScreenPos, TRect Part) {
  TBitmap window;
  FOwner->PaintTo(window);
  const TPoint origin = FOwner->ClientToScreen(Point(0, 0));
  TCanvas& c = Target.Canvas();
  // The part is cleared to white. Then the owner's painting is copied from the screen position
  // mapped into its client area: screen (300, 200) with origin (250, 150) and part (0, 0, 40, 20)
  // reads (50, 50, 90, 70).
  c.Brush.Color = clWhite;
  c.FillRect(Part);
  c.CopyRect(Part, window.Canvas(),
             Rect(ScreenPos.X - origin.X + Part.Left, ScreenPos.Y - origin.Y + Part.Top,
                  ScreenPos.X - origin.X + Part.Right, ScreenPos.Y - origin.Y + Part.Bottom));
}

void TLTDragImage::BlendAndShow() {
  const int w = FDragImage.Width(), h = FDragImage.Height();
  // Each composition starts from the clean background, so earlier blends do not build up.
  FAlphaImage.Canvas().Draw(0, 0, FBackImage);
  const bool perPixel = Fade || ColorKey != clNone;
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = FDragImage.ScanLine(y);
    uint8_t* dst = FAlphaImage.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      // With Alpha 128 and Transparency 200, a = 100. The result is then (background * 155 +
      // picture * 100) / 255 plus PostBlendBias, clamped to 0..255.
      const int a = perPixel ? Alpha(x, y) * Transparency / 255 : Transparency;
      // Only the three colour bytes are blended; the fourth byte keeps the background's value.
      for (int i = 0; i < 3; ++i) {
        const int v = (dst[4 * x + i] * (255 - a) + src[4 * x + i] * a) / 255 + PostBlendBias;
        dst[4 * x + i] = uint8_t(std::clamp(v, 0, 255));
      }
    }
  }
}

void TLTDragImage::ShowDragImage() {
  if (FStates != TLTDragImageStates{disHidden, disInDrag, disPrepared}) return;
  FStates.Exclude(disHidden);
  CaptureScreen(FBackImage, FImagePosition, Rect(0, 0, FBackImage.Width(), FBackImage.Height()));
  BlendAndShow();
}

void TLTDragImage::HideDragImage() {
  // Only the state changes, and the buffers stay for a later show.
  if (Visible()) FStates.Include(disHidden);
}

void TLTDragImage::EndDrag() {
  HideDragImage();
  FStates.Exclude(disInDrag);
  FStates.Exclude(disPrepared);
  FBackImage.Clear();
  FAlphaImage.Clear();
  FDragImage.Clear();
  FAlpha.clear();
  FSystemImage.reset();
}

bool TLTDragImage::WillMove(TPoint P) const {
  if (!Visible()) return false;
  if (MoveRestriction == dmrHorizontalOnly) return P.X != FLastPosition.X;
  if (MoveRestriction == dmrVerticalOnly) return P.Y != FLastPosition.Y;
  return P.X != FLastPosition.X || P.Y != FLastPosition.Y;
}

bool TLTDragImage::DragTo(TPoint P, bool ForceRepaint) {
  // dx and dy are the old position minus the new one. Moving from (100, 50) to (90, 50) gives dx =
  // 10: the image shifts left, the kept background is drawn 10 pixels right, and the strip (0, 0,
  // 10, h) is captured anew.
  const int dx = MoveRestriction == dmrVerticalOnly ? 0 : FLastPosition.X - P.X;
  const int dy = MoveRestriction == dmrHorizontalOnly ? 0 : FLastPosition.Y - P.Y;
  const bool result = dx != 0 || dy != 0 || ForceRepaint;
  if (!result) return false;
  if (Visible()) {
    const int w = FBackImage.Width(), h = FBackImage.Height();
    // A move of at least the image's width or height, or a forced one, recaptures everything. A
    // forced move repaints the owner first so the capture is current.
    FLastMoveWasFull = std::abs(dx) >= w || std::abs(dy) >= h || ForceRepaint;
    FImagePosition = Point(FImagePosition.X - dx, FImagePosition.Y - dy);
    if (FLastMoveWasFull) {
      if (ForceRepaint) FOwner->Repaint();
      CaptureScreen(FBackImage, FImagePosition, Rect(0, 0, w, h));
    } else {
      // The kept background moves with the image; only the strips it now covers are taken.
      TBitmap moved(w, h);
      moved.Canvas().Draw(dx, dy, FBackImage);
      FBackImage = moved;
      if (dx > 0) CaptureScreen(FBackImage, FImagePosition, Rect(0, 0, dx, h));
      if (dx < 0) CaptureScreen(FBackImage, FImagePosition, Rect(w + dx, 0, w, h));
      if (dy > 0) CaptureScreen(FBackImage, FImagePosition, Rect(0, 0, w, dy));
      if (dy < 0) CaptureScreen(FBackImage, FImagePosition, Rect(0, h + dy, w, h));
    }
    BlendAndShow();
  }
  // The position updates even while hidden, so the next move is measured from here.
  FLastPosition = P;
  return true;
}

TRect TLTDragImage::GetDragImageRect() const {
  if (!Visible()) return Rect(0, 0, 0, 0);
  return Rect(FImagePosition.X, FImagePosition.Y, FImagePosition.X + FDragImage.Width(),
              FImagePosition.Y + FDragImage.Height());
}

void TLTDragImage::RecaptureBackground(TBaseLazyTree* Tree, TRect R, bool /*CaptureNCArea*/,
                                       bool ReshowDragImage) {
  // R is in the tree's client coordinates. It is turned into screen coordinates, clipped to the
  // image, and recaptured in image coordinates; when nothing overlaps, nothing happens.
  if (!Visible() || !Tree) return;
  const TPoint topLeft = Tree->ClientToScreen(Point(R.Left, R.Top));
  TRect screen = Rect(topLeft.X, topLeft.Y, topLeft.X + R.Right - R.Left, topLeft.Y + R.Bottom - R.Top);
  const TRect image = GetDragImageRect();
  screen = Rect(std::max(screen.Left, image.Left), std::max(screen.Top, image.Top),
                std::min(screen.Right, image.Right), std::min(screen.Bottom, image.Bottom));
  if (screen.Right <= screen.Left || screen.Bottom <= screen.Top) return;
  CaptureScreen(FBackImage, FImagePosition,
                Rect(screen.Left - image.Left, screen.Top - image.Top, screen.Right - image.Left,
                     screen.Bottom - image.Top));
  // Without ReshowDragImage the new background is used only at the next BlendAndShow.
  if (ReshowDragImage) BlendAndShow();
}
