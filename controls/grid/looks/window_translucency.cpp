/*
 * Emulates the system's layered-window calls with the platform's window opacity, window region and
 * per-pixel picture. Constant alpha becomes window opacity. A colour key becomes a window region
 * cut from a screen grab of the window. A per-pixel update copies the source into a 32-bit picture
 * with the alpha and key rules applied. MakeWindowTranslucent and ApplyAlphaMaskToWindow are the
 * grid's two uses of these calls.
 */
#include "controls/grid/looks/window_translucency.h"

#include <algorithm>

#include "controls/grid/parts/alpha_mask.h"
#include "platform/ui/popup_window.h"

namespace {
// The region of the picture's pixels that are not Key, at the picture's origin.
TRegion OtherThan(const TBitmap& pic, TColor Key) {
  // Each row is scanned in runs, and each run of non-key pixels becomes one rectangle one pixel
  // high. Example: a row K A A K gives the rectangle from x 1 to 3.
  const TColor key = ColorToRGB(Key);
  TRegion r;
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width();) {
      if (pic.Pixel(x, y) == key) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < pic.Width() && pic.Pixel(x, y) != key) ++x;
      r.Combine(TRegion::FromRect(TRect{from, y, x, y + 1}), rcOr);
    }
  return r;
}
}  // namespace

bool CallSetLayeredWindowAttributes(TControl* Wnd, TColor KeyColor, uint8_t Alpha, unsigned Flags) {
  if (!Wnd || !Wnd->Handle()) return false;
  if (Flags & LWA_ALPHA) SetWindowOpacity(Wnd, Alpha);
  if (Flags & LWA_COLORKEY) {
    TBitmap shown;
    const TPoint at = Wnd->ClientToScreen(TPoint{0, 0});
    // The key is matched against what the window shows on screen at the moment of the call.
    GrabScreenPicture(TRect{at.X, at.Y, at.X + Wnd->Width(), at.Y + Wnd->Height()}, shown);
    SetWindowRegion(Wnd, OtherThan(shown, KeyColor));
  }
  return true;
}

bool CallUpdateLayeredWindow(TCustomControl* Wnd, const TPoint* DestPoint, const TSize* Size,
                             const TBitmap* Source, const TPoint* SourcePoint, TColor KeyColor,
                             const TBlendFunction& Blend, unsigned Flags) {
  if (!Wnd || !Wnd->Handle() || !Source || Source->Empty()) return false;
  const TPoint from = SourcePoint ? *SourcePoint : TPoint{0, 0};
  // Without Size, the picture runs to the source's edge. Example: a 100-pixel-wide source read
  // from x 30 gives w 70.
  const int w = Size ? Size->cx : Source->Width() - from.X, h = Size ? Size->cy : Source->Height() - from.Y;
  if (w <= 0 || h <= 0) return false;
  TBitmap pic(w, h);
  pic.SetPixelFormat(pf32bit);
  for (int y = 0; y < h; ++y) {
    uint8_t* out = pic.ScanLine(y);
    const uint8_t* in = Source->ScanLine(from.Y + y);
    for (int x = 0; x < w; ++x) {
      const int sx = from.X + x;
      uint8_t* o = out + 4 * x;
      // Pixels outside the source become zero, fully transparent, instead of being read.
      if (!in || sx < 0 || sx >= Source->Width()) {
        std::fill(o, o + 4, uint8_t(0));
        continue;
      }
      std::copy(in + 4 * sx, in + 4 * sx + 4, o);
      // Without ULW_ALPHA, or with ULW_OPAQUE, the source alpha is replaced so each pixel is
      // opaque.
      if ((Flags & ULW_OPAQUE) || !(Flags & ULW_ALPHA)) o[3] = 255;
      // Bytes are in blue, green, red, alpha order, hence the reversed indices.
      if ((Flags & ULW_COLORKEY) && RGB(o[2], o[1], o[0]) == ColorToRGB(KeyColor))
        std::fill(o, o + 4, uint8_t(0));
    }
  }
  if (DestPoint) Wnd->SetBounds(DestPoint->X, DestPoint->Y, Wnd->Width(), Wnd->Height());
  // The constant alpha applies only with ULW_ALPHA; otherwise the picture shows at full strength.
  SetLayeredPicture(Wnd, pic, (Flags & ULW_ALPHA) ? Blend.SourceConstantAlpha : 255);
  return true;
}

void MakeWindowTranslucent(TControl* Window, TColor /*KeyColour*/, int Alpha, const TRect& /*R*/) {
  CallSetLayeredWindowAttributes(Window, clNone, uint8_t(std::clamp(Alpha, 0, 255)), LWA_ALPHA);
}

void ApplyAlphaMaskToWindow(TCustomControl* Window, const TGridAlphaMask& Mask) {
  // The mask itself is the source picture; its opacity is clamped to 0 to 255 and used as the
  // constant alpha.
  if (Mask.Height() == 0) return;
  TBlendFunction blend;
  blend.SourceConstantAlpha = uint8_t(std::clamp(Mask.Opacity(), 0, 255));
  CallUpdateLayeredWindow(Window, nullptr, nullptr, &Mask, nullptr, clNone, blend, ULW_ALPHA);
}
